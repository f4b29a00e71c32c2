#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/generator_fixture.h"

namespace vorbix {
namespace {

constexpr const char* kHeader = "Your Blurbit: (v4.31)";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

std::size_t LongestLine(const std::string& output) {
  std::size_t longest = 0;
  for (const std::string& line : LinesOf(output)) longest = std::max(longest, line.size());
  return longest;
}

TEST(GeneratorRunTest, NoArgumentsGiveOneQuoteWrappedAt60) {
  GeneratorFixture fixture;
  for (int clock = 0; clock < 30; ++clock) {
    ProgramRun run = fixture.Run({}, "", std::to_string(clock * 9973));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Count(run.output, kHeader), 1u);
    EXPECT_LE(LongestLine(run.output), 60u) << run.output;
    EXPECT_EQ(run.output.find_first_of("\x1b\x03"), std::string::npos);
    EXPECT_EQ(run.output.rfind("\r\n\r\nYour Blurbit: (v4.31)\r\n\r\n", 0), 0u);
    EXPECT_EQ(run.output.substr(run.output.size() - 4), "\r\n\r\n");
  }
}

TEST(GeneratorRunTest, TheSameClockGivesTheSameBytes) {
  GeneratorFixture fixture;
  for (auto arguments :
       {std::vector<std::string>{"/Q5"}, {"/STREAM"}, {"/SPEECH", "/MY40"}, {"/HAIKU", "/Q3"}}) {
    ProgramRun first = fixture.Run(arguments), second = fixture.Run(arguments);
    EXPECT_EQ(first.output, second.output) << arguments[0];
    EXPECT_FALSE(first.output.empty());
  }
  EXPECT_NE(fixture.Run({"/Q5"}, "", "1").output, fixture.Run({"/Q5"}, "", "2").output);
}

TEST(GeneratorRunTest, CountedQuotesAreFramedAlike) {
  GeneratorFixture fixture;
  fixture.dir.Write("vorbgen.sen", "-\r\nHello world.\r\n:DO-1\r\n");
  std::string quote = "\r\n\r\nYour Blurbit: (v4.31)\r\n\r\nHello world. \r\n\r\n";
  EXPECT_EQ(fixture.Run({"/Q3"}).output, quote + quote + quote);
  for (const char* none : {"/Q0", "/Q-5", "/Q"}) {
    ProgramRun run = fixture.Run({none});
    EXPECT_EQ(run.output, "") << none;
    EXPECT_EQ(run.exitCode, 0) << none;
  }
}

TEST(GeneratorRunTest, RepeatModeAsksAfterEveryQuote) {
  GeneratorFixture fixture;
  const std::string prompt = "\"Q\"=exit, any other key to continue...";
  ProgramRun twice = fixture.Run({"/R"}, "xq");
  EXPECT_EQ(Count(twice.output, kHeader), 2u);
  EXPECT_EQ(Count(twice.output, prompt), 2u);
  EXPECT_EQ(twice.exitCode, 0);
  ProgramRun escape = fixture.Run({"/R"}, "\x1bQ");
  EXPECT_EQ(Count(escape.output, kHeader), 2u);
  ProgramRun ended = fixture.Run({"/R"}, "ab");  // the end of input answers Q
  EXPECT_EQ(Count(ended.output, kHeader), 3u);
}

TEST(GeneratorRunTest, StreamsEndAfterTheirLineCount) {
  GeneratorFixture fixture;
  EXPECT_EQ(fixture.Run({"/STREAM", "/MY0"}).output, "\r\nVorbix: (v4.31)\r\n\r\n\r\n");
  for (int clock = 0; clock < 10; ++clock) {
    ProgramRun run = fixture.Run({"/STREAM"}, "", std::to_string(clock * 7777));
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> lines = LinesOf(run.output);
    // The header block, then at least 20 line breaks of text, and the closing line feed.
    EXPECT_GE(lines.size(), 3u + 20u);
    EXPECT_LE(LongestLine(run.output), 75u);
    EXPECT_EQ(run.output.rfind("\r\nVorbix: (v4.31)\r\n\r\n", 0), 0u);
  }
}

TEST(GeneratorRunTest, SpeechKeepsReturningToItsTopic) {
  GeneratorFixture fixture;
  ProgramRun run = fixture.Run({"/SPEECH", "/CO1", "/MY30"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_GT(run.output.size(), 500u);
}

TEST(GeneratorRunTest, HaikuLinesAreCapitalisedAndNeverBroken) {
  GeneratorFixture fixture(/*withTemplates=*/false);
  ProgramRun run = fixture.Run({"/HAIKU", "/Q2", "/MX40"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Count(run.output, kHeader), 2u);
  std::vector<std::string> lines = LinesOf(run.output);
  int poemLines = 0;
  for (const std::string& line : lines) {
    if (line.empty() || line == kHeader) continue;
    ++poemLines;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(line[0]))) << line;
    EXPECT_EQ(line.back(), ' ') << line;
  }
  EXPECT_EQ(poemLines, 6);
}

TEST(GeneratorRunTest, TheLaterOfHaikuAndStreamDecides) {
  GeneratorFixture fixture;
  EXPECT_EQ(Count(fixture.Run({"/STREAM", "/HAIKU"}).output, kHeader), 1u);
  ProgramRun stream = fixture.Run({"/HAIKU", "/STREAM"});
  EXPECT_EQ(stream.output.rfind("\r\nVorbix: (v4.31)", 0), 0u);
}

TEST(GeneratorRunTest, LineLengthSwitches) {
  GeneratorFixture fixture;
  EXPECT_LE(LongestLine(fixture.Run({"/STREAM", "/MX300", "/MY40"}).output), 44u);
  // Angled lines swing between 31 and the line length.
  ProgramRun angled = fixture.Run({"/STREAM", "/MX50", "/ANGLE", "/MY60"});
  EXPECT_NE(angled.output, fixture.Run({"/STREAM", "/MX50", "/MY60"}).output);
  std::vector<std::string> lines = LinesOf(angled.output);
  EXPECT_LE(lines[4].size(), 49u);
  EXPECT_LE(LongestLine(angled.output), 50u);
}

TEST(GeneratorRunTest, ShuffleCountsDependOnTheOrderOfSwitches) {
  GeneratorFixture fixture;
  std::string plain = fixture.Run({"/STREAM"}).output;
  EXPECT_EQ(fixture.Run({"/S5", "/STREAM"}).output, plain);
  EXPECT_NE(fixture.Run({"/STREAM", "/S5"}).output, plain);
}

TEST(GeneratorRunTest, ColourCodesOfBothForms) {
  GeneratorFixture fixture;
  fixture.dir.Write("vorbgen.sen", "-\r\nHello.\r\n:DO-1\r\n");
  EXPECT_EQ(fixture.Run({"/A", "/C2"}).output,
            "\r\x1b[00;37m\n\r\x1b[00;37m\n\x1b[00;01;4mYour Blurbit: (v4.31)\r\n"
            "\r\x1b[00;37m\n\x1b[00;01;36mHello. \r\x1b[00;37m\n\r\x1b[00;37m\n");
  EXPECT_EQ(fixture.Run({"/A2"}).output,
            "\r\x03"
            "0\n\r\x03"
            "0\n\x03"
            "5Your Blurbit: (v4.31)\r\n"
            "\r\x03"
            "0\n\x03"
            "2Hello. \r\x03"
            "0\n\r\x03"
            "0\n");
}

TEST(GeneratorRunTest, WordFileNamesAreMatchedIgnoringCase) {
  GeneratorFixture fixture;
  fixture.dir.Write("mywords.txt", ":NOUN\r\nwalrus\r\n");
  fixture.dir.Write("vorbgen.sen", "-\r\n:@=NOUN\r\nA @.\r\n:DO-1\r\n");
  EXPECT_NE(fixture.Run({"/W:mywords.txt"}).output.find("A walrus."), std::string::npos);
  ProgramRun alone = fixture.Run({"/W:"});
  EXPECT_EQ(alone.output, "\r\n\"\" word file missing!\r\n\r\n");
  EXPECT_EQ(alone.exitCode, 1);
}

TEST(GeneratorRunTest, PauseIsAParagraphSwitch) {
  GeneratorFixture fixture;
  ProgramRun run = fixture.Run({"/STREAM", "/PAUSE", "/MY60"});
  std::vector<std::string> lines = LinesOf(run.output);
  // Past the header block no empty line: no paragraph breaks.
  EXPECT_EQ(std::count(lines.begin() + 3, lines.end() - 1, std::string()), 0);
}

TEST(GeneratorRunTest, UsageNeedsNoWordFile) {
  TempDir dir;
  std::string program = CopyProgramInto(dir, VORBGEN_SCRIPTED);
  ProgramRun run = RunProgram({.program = program, .arguments = {"/Q3", "/?", "/W:x"}});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(LinesOf(run.output).size(), 24u);
  EXPECT_EQ(run.output.find("word file missing"), std::string::npos);
}

TEST(GeneratorRunTest, AMissingTemplateFileEndsTheRunAfterTheHeader) {
  GeneratorFixture fixture(/*withTemplates=*/false);
  ProgramRun quote = fixture.Run({});
  EXPECT_EQ(quote.output,
            "\r\n\r\nYour Blurbit: (v4.31)\r\n\r\n\r\n\"VORBGEN.SEN\" word file missing!\r\n\r\n");
  EXPECT_EQ(quote.exitCode, 1);
  ProgramRun stream = fixture.Run({"/STREAM"});
  EXPECT_EQ(stream.output,
            "\r\nVorbix: (v4.31)\r\n\r\n\r\n\"VORBGEN.SEN\" word file missing!\r\n\r\n");
  EXPECT_EQ(stream.exitCode, 1);
  EXPECT_EQ(fixture.Run({"/HAIKU"}).exitCode, 0);
}

TEST(GeneratorRunTest, AStreamWithoutTemplatesStillEnds) {
  GeneratorFixture fixture;
  fixture.dir.Write("vorbgen.sen", "; nothing but a comment\r\n");
  ProgramRun run = fixture.Run({"/STREAM"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "\r\nVorbix: (v4.31)\r\n\r\n\r\n");
  fixture.dir.Write("vorbgen.sen", "-\r\n:@=NOUN\r\n:DO-1\r\n");  // a template without text
  EXPECT_EQ(fixture.Run({"/STREAM"}).exitCode, 0);
}

TEST(GeneratorRunTest, OutputErrorsAndClosedPipes) {
  GeneratorFixture fixture;
  std::string program = fixture.dir.File("vorbgen-scripted");
  ProgramRun full = RunProgram({.program = "/bin/sh",
                                .arguments = {"-c", program + " /STREAM /MY1000 > /dev/full"},
                                .workingDirectory = fixture.dir.path()});
  EXPECT_NE(full.exitCode, 0);
  EXPECT_NE(full.errors, "");
  ProgramRun head = RunProgram({.program = "/bin/sh",
                                .arguments = {"-c", program + " /STREAM /MY1000 | head -3"},
                                .workingDirectory = fixture.dir.path()});
  EXPECT_EQ(head.exitCode, 0);
  EXPECT_EQ(head.errors, "");
  EXPECT_EQ(LinesOf(head.output).size(), 3u);
}

}  // namespace
}  // namespace vorbix
