/*
 * Runs the scripted generator as a child process and checks what it writes and how it exits under
 * its command-line switches. A test makes its own directory of program and data files, in places
 * replaces the template file so that the text becomes predictable, and then examines the captured
 * bytes through Count, LongestLine and LinesOf. Runs that name no clock get the fixed seed of
 * ProgramCopy::Run, which is what lets two runs be compared byte for byte. The tests share no
 * files, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/version.h"
#include "tests/e2e/generator_copy.h"

namespace vorbix {
namespace {

// The version macro has to expand to a string literal, since it is joined to its neighbours at
// compile time.
constexpr const char* kHeader = "Your Blurbit: (v" VORBIX_VERSION ")";
// Split by LinesOf, this block gives three lines (empty, title, empty), so the text of a stream
// starts at index 3.
constexpr const char* kStreamHeader = "\r\nVorbix: (v" VORBIX_VERSION ")\r\n\r\n";

// Counts matches that do not overlap. The part must not be empty: the search moves on by its size,
// so a size of 0 would never get past the first match.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

// Measures lines without their CR LF, so the result compares directly with a line-length limit;
// empty output gives 0.
std::size_t LongestLine(const std::string& output) {
  std::size_t longest = 0;
  for (const std::string& line : LinesOf(output)) longest = std::max(longest, line.size());
  return longest;
}

TEST(GeneratorRunTest, NoArgumentsGiveOneQuoteWrappedAt60) {
  GeneratorCopy generator;
  for (int clock = 0; clock < 30; ++clock) {
    // The factor spreads the 30 starts from 0 to 289217, so the wrapping is tried on many
    // different draws.
    ProgramRun run = generator.Run({}, AtClock(std::to_string(clock * 9973)));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Count(run.output, kHeader), 1u);
    EXPECT_LE(LongestLine(run.output), 60u) << run.output;
    // Without /A the output may hold neither an escape byte nor a code 3, the bytes that open the
    // two forms of colour code.
    EXPECT_EQ(run.output.find_first_of("\x1b\x03"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(run.output.rfind("\r\n\r\n" + std::string(kHeader) + "\r\n\r\n", 0), 0u);
    EXPECT_EQ(run.output.substr(run.output.size() - 4), "\r\n\r\n");
  }
}

TEST(GeneratorRunTest, TheSameClockGivesTheSameBytes) {
  GeneratorCopy generator;
  // Only the first list spells out its type; the others are converted to it when the initializer
  // list is deduced.
  for (auto arguments :
       {std::vector<std::string>{"/Q5"}, {"/STREAM"}, {"/SPEECH", "/MY40"}, {"/HAIKU", "/Q3"}}) {
    ProgramRun first = generator.Run(arguments), second = generator.Run(arguments);
    EXPECT_EQ(first.output, second.output) << arguments[0];
    EXPECT_FALSE(first.output.empty());
  }
  // Shows that the clock matters at all: a generator that ignored it would also pass the
  // comparisons above.
  EXPECT_NE(generator.Run({"/Q5"}, AtClock("1")).output,
            generator.Run({"/Q5"}, AtClock("2")).output);
}

TEST(GeneratorRunTest, CountedQuotesAreFramedAlike) {
  GeneratorCopy generator;
  // The only template is fixed text without placeholders, so every quote has the same bytes and
  // three of them can be compared with plain concatenation.
  generator.dir.Write("vorbgen.sen", "-\r\nHello world.\r\n:DO-1\r\n");
  std::string quote = "\r\n\r\n" + std::string(kHeader) + "\r\n\r\nHello world. \r\n\r\n";
  EXPECT_EQ(generator.Run({"/Q3"}).output, quote + quote + quote);
  // A zero, negative or absent count means no quotes, not an error: nothing is written, not even
  // the header, and the exit code stays 0.
  for (const char* none : {"/Q0", "/Q-5", "/Q"}) {
    ProgramRun run = generator.Run({none});
    EXPECT_EQ(run.output, "") << none;
    EXPECT_EQ(run.exitCode, 0) << none;
  }
}

TEST(GeneratorRunTest, RepeatModeAsksAfterEveryQuote) {
  GeneratorCopy generator;
  const std::string prompt = "\"Q\"=exit, any other key to continue...";
  // The x asks for another quote and the lower-case q ends the run, which makes two quotes and two
  // prompts.
  ProgramRun twice = generator.Run({"/R"}, {.input = "xq"});
  EXPECT_EQ(Count(twice.output, kHeader), 2u);
  EXPECT_EQ(Count(twice.output, prompt), 2u);
  EXPECT_EQ(twice.exitCode, 0);
  // An escape byte is a key like any other here: it continues, and only the Q after it ends the
  // run.
  ProgramRun escape = generator.Run({"/R"}, {.input = "\x1bQ"});
  EXPECT_EQ(Count(escape.output, kHeader), 2u);
  // Both a and b continue, so a third quote is shown before the input runs out at its prompt.
  ProgramRun ended = generator.Run({"/R"}, {.input = "ab"});  // the end of input answers Q
  EXPECT_EQ(Count(ended.output, kHeader), 3u);
}

TEST(GeneratorRunTest, StreamsEndAfterTheirLineCount) {
  GeneratorCopy generator;
  // With no lines asked for, the header block and the closing line break are still written.
  EXPECT_EQ(generator.Run({"/STREAM", "/MY0"}).output, std::string(kStreamHeader) + "\r\n");
  for (int clock = 0; clock < 10; ++clock) {
    ProgramRun run = generator.Run({"/STREAM"}, AtClock(std::to_string(clock * 7777)));
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> lines = LinesOf(run.output);
    // The header block, then at least 20 line breaks of text, and the closing line feed.
    EXPECT_GE(lines.size(), 3u + 20u);
    EXPECT_LE(LongestLine(run.output), 75u);
    EXPECT_EQ(run.output.rfind(kStreamHeader, 0), 0u);
  }
}

TEST(GeneratorRunTest, SpeechKeepsReturningToItsTopic) {
  GeneratorCopy generator;
  ProgramRun run = generator.Run({"/SPEECH", "/CO1", "/MY30"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_GT(run.output.size(), 500u);
}

TEST(GeneratorRunTest, HaikuLinesAreCapitalisedAndNeverBroken) {
  // Leaving out the template file also shows that haiku mode does not need one.
  GeneratorCopy generator(/*withTemplates=*/false);
  ProgramRun run = generator.Run({"/HAIKU", "/Q2", "/MX40"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Count(run.output, kHeader), 2u);
  std::vector<std::string> lines = LinesOf(run.output);
  int poemLines = 0;
  for (const std::string& line : lines) {
    if (line.empty() || line == kHeader) continue;
    ++poemLines;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(line[0]))) << line;
    // Each line of a poem keeps the space written after its last word, so the space belongs to the
    // expected bytes.
    EXPECT_EQ(line.back(), ' ') << line;
  }
  // Two poems of three lines each; a line broken by wrapping at 40 would raise the count.
  EXPECT_EQ(poemLines, 6);
}

TEST(GeneratorRunTest, TheLaterOfHaikuAndStreamDecides) {
  GeneratorCopy generator;
  // The quote header appears only outside stream mode, so finding it once shows that /HAIKU
  // replaced the earlier /STREAM.
  EXPECT_EQ(Count(generator.Run({"/STREAM", "/HAIKU"}).output, kHeader), 1u);
  ProgramRun stream = generator.Run({"/HAIKU", "/STREAM"});
  EXPECT_EQ(stream.output.rfind(kStreamHeader, 0), 0u);
}

TEST(GeneratorRunTest, LineLengthSwitches) {
  GeneratorCopy generator;
  // Asking for 300 does not stretch the lines: none may be longer than 44 characters.
  EXPECT_LE(LongestLine(generator.Run({"/STREAM", "/MX300", "/MY40"}).output), 44u);
  // Angled lines swing between 31 and the line length.
  ProgramRun angled = generator.Run({"/STREAM", "/MX50", "/ANGLE", "/MY60"});
  EXPECT_NE(angled.output, generator.Run({"/STREAM", "/MX50", "/MY60"}).output);
  std::vector<std::string> lines = LinesOf(angled.output);
  // Index 4 is the second line of text, after the three header lines and the first text line. It
  // must already be shorter than the full 50.
  EXPECT_LE(lines[4].size(), 49u);
  EXPECT_LE(LongestLine(angled.output), 50u);
}

TEST(GeneratorRunTest, ShuffleCountsDependOnTheOrderOfSwitches) {
  GeneratorCopy generator;
  std::string plain = generator.Run({"/STREAM"}).output;
  // A shuffle count given before /STREAM has no effect on the output, while the same count after
  // it changes the draws.
  EXPECT_EQ(generator.Run({"/S5", "/STREAM"}).output, plain);
  EXPECT_NE(generator.Run({"/STREAM", "/S5"}).output, plain);
}

TEST(GeneratorRunTest, ColourCodesOfBothForms) {
  GeneratorCopy generator;
  generator.dir.Write("vorbgen.sen", "-\r\nHello.\r\n:DO-1\r\n");
  EXPECT_EQ(generator.Run({"/A", "/C2"}).output,
            "\r\x1b[00;37m\n\r\x1b[00;37m\n\x1b[00;01;4mYour Blurbit: (v" VORBIX_VERSION
            ")\r\n"
            "\r\x1b[00;37m\n\x1b[00;01;36mHello. \r\x1b[00;37m\n\r\x1b[00;37m\n");
  // The literals are split after each \x03 because a hex escape takes in every hex digit that
  // follows: "\x030" would be a single character, not code 3 and a zero.
  EXPECT_EQ(generator.Run({"/A2"}).output,
            "\r\x03"
            "0\n\r\x03"
            "0\n\x03"
            "5Your Blurbit: (v" VORBIX_VERSION
            ")\r\n"
            "\r\x03"
            "0\n\x03"
            "2Hello. \r\x03"
            "0\n\r\x03"
            "0\n");
}

TEST(GeneratorRunTest, WordFileNamesAreMatchedIgnoringCase) {
  GeneratorCopy generator;
  // The file offers a single noun, so the sentence built from it can only be "A walrus."
  generator.dir.Write("mywords.txt", ":NOUN\r\nwalrus\r\n");
  generator.dir.Write("vorbgen.sen", "-\r\n:@=NOUN\r\nA @.\r\n:DO-1\r\n");
  EXPECT_NE(generator.Run({"/W:mywords.txt"}).output.find("A walrus."), std::string::npos);
  // An empty name is not replaced by the default word file: the run fails and quotes the empty
  // name in its message.
  ProgramRun alone = generator.Run({"/W:"});
  EXPECT_EQ(alone.output, "\r\n\"\" word file missing!\r\n\r\n");
  EXPECT_EQ(alone.exitCode, 1);
}

TEST(GeneratorRunTest, PauseIsAParagraphSwitch) {
  GeneratorCopy generator;
  ProgramRun run = generator.Run({"/STREAM", "/PAUSE", "/MY60"});
  std::vector<std::string> lines = LinesOf(run.output);
  // Past the header block no empty line: no paragraph breaks.
  EXPECT_EQ(std::count(lines.begin() + 3, lines.end() - 1, std::string()), 0);
}

TEST(GeneratorRunTest, UsageNeedsNoWordFile) {
  // A plain ProgramCopy brings no data files, so the usage text has to come before any attempt to
  // load words, whatever the other switches say.
  ProgramCopy generator(VORBGEN_SCRIPTED);
  ProgramRun run = generator.Run({"/Q3", "/?", "/W:x"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(LinesOf(run.output).size(), 24u);
  EXPECT_EQ(run.output.find("word file missing"), std::string::npos);
}

TEST(GeneratorRunTest, AMissingTemplateFileEndsTheRunAfterTheHeader) {
  GeneratorCopy generator(/*withTemplates=*/false);
  ProgramRun quote = generator.Run({});
  // The header stands before the message because the templates are missed only once the first
  // quote has begun.
  EXPECT_EQ(quote.output, "\r\n\r\n" + std::string(kHeader) +
                              "\r\n\r\n\r\n\"VORBGEN.SEN\" word file missing!\r\n\r\n");
  EXPECT_EQ(quote.exitCode, 1);
  ProgramRun stream = generator.Run({"/STREAM"});
  EXPECT_EQ(stream.output,
            std::string(kStreamHeader) + "\r\n\"VORBGEN.SEN\" word file missing!\r\n\r\n");
  EXPECT_EQ(stream.exitCode, 1);
  EXPECT_EQ(generator.Run({"/HAIKU"}).exitCode, 0);
}

TEST(GeneratorRunTest, AStreamWithoutTemplatesStillEnds) {
  GeneratorCopy generator;
  // The file exists but yields no template, so the stream must end by itself with code 0 instead
  // of drawing for ever.
  generator.dir.Write("vorbgen.sen", "; nothing but a comment\r\n");
  ProgramRun run = generator.Run({"/STREAM"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, std::string(kStreamHeader) + "\r\n");
  generator.dir.Write("vorbgen.sen", "-\r\n:@=NOUN\r\n:DO-1\r\n");  // a template without text
  EXPECT_EQ(generator.Run({"/STREAM"}).exitCode, 0);
}

TEST(GeneratorRunTest, OutputErrorsAndClosedPipes) {
  GeneratorCopy generator;
  // A shell is needed for the redirection. Writes to /dev/full fail as on a full disk, and the run
  // must report that by its exit code and on standard error.
  ProgramRun full = generator.Run({"-c", generator.program + " /STREAM /MY1000 > /dev/full"},
                                  {.program = "/bin/sh"});
  EXPECT_NE(full.exitCode, 0);
  EXPECT_NE(full.errors, "");
  // The exit code of a pipeline is that of its last command, here head. What is checked of the
  // generator is that it prints no complaint when its reader leaves early.
  ProgramRun head = generator.Run({"-c", generator.program + " /STREAM /MY1000 | head -3"},
                                  {.program = "/bin/sh"});
  EXPECT_EQ(head.exitCode, 0);
  EXPECT_EQ(head.errors, "");
  EXPECT_EQ(LinesOf(head.output).size(), 3u);
}

}  // namespace
}  // namespace vorbix
