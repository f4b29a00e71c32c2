#include "generator/run_generator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "generator/generator_test_world.h"
#include "generator/run_loop.h"
#include "screen/pause_prompt.h"

namespace vorbix {
namespace {

using Args = std::vector<std::string>;

// The output of a whole run, which must end with exit code 0.
std::string OutputOf(Args arguments, std::string_view templates = kTestTemplates) {
  GeneratorTestWorld test(std::move(arguments));
  test.files.Write("/vorbix/vorbgen.sen", templates);
  EXPECT_EQ(RunGenerator(test.platform), 0);
  return test.console.output;
}

// Quotes start at 60 columns whatever /MX says, so an angle swings them down to the
// line length given, and a line length of 30 or less turns the angle off.
TEST(RunGeneratorTest, AngledLinesNeedMoreThanThirtyColumns) {
  std::string longTemplate = "-\r\n:@=NOUN\r\n";
  for (int i = 0; i < 12; ++i) longTemplate += "The @ hops under the old moon and ";
  longTemplate += "sings.\r\n:DO-1\r\n";
  struct Case {
    const char* maxLineLength;
    bool angled;
  } cases[] = {{"/MX20", false}, {"/MX30", false}, {"/MX31", true}, {"/MX79", true}};
  for (const Case& c : cases) {
    Args straight = {"/Q2", c.maxLineLength};
    Args angle = straight;
    angle.push_back("/ANGLE");
    EXPECT_EQ(OutputOf(angle, longTemplate) != OutputOf(straight, longTemplate), c.angled)
        << c.maxLineLength;
  }
}

TEST(RunGeneratorTest, CountedQuotesEachHaveTheirHeader) {
  for (int count : {0, 1, 3}) {
    std::string output = OutputOf({"/Q" + std::to_string(count)});
    int headers = 0;
    for (std::size_t at = output.find(kQuoteHeader); at != std::string::npos;
         at = output.find(kQuoteHeader, at + 1)) {
      ++headers;
    }
    EXPECT_EQ(headers, count);
  }
}

// Each quote of the repeat loop ends with the prompt and one key read; Q in either case
// ends the run, any other key asks for another quote.
TEST(RunGeneratorTest, TheRepeatLoopAsksAfterEveryQuoteUntilQ) {
  for (char quit : {'Q', 'q'}) {
    GeneratorTestWorld test({"/R"});
    test.console.keys = {'x', ' ', quit, 'x'};
    EXPECT_EQ(RunGenerator(test.platform), 0);
    EXPECT_EQ(test.console.keyReads, 3);
    EXPECT_EQ(test.console.keys.size(), 1u);
    std::size_t prompts = 0;
    for (std::size_t at = test.console.output.find("\"Q\"=exit"); at != std::string::npos;
         at = test.console.output.find("\"Q\"=exit", at + 1)) {
      ++prompts;
    }
    EXPECT_EQ(prompts, 3u);
  }
}

// What a run printed, read, drew and drew on the status line.
struct RunRecord {
  int exitCode;
  std::string output;
  uint32_t nextClockReading;
  int keyReads;
  std::size_t statusWrites;
};

RunRecord Record(Args arguments, std::string_view keys) {
  GeneratorTestWorld test(std::move(arguments));
  test.console.keys.assign(keys.begin(), keys.end());
  int exitCode = RunGenerator(test.platform);
  return {exitCode, test.console.output, test.clock.ReadHundredths(), test.console.keyReads,
          test.console.statusWrites.size()};
}

// The text with every colour code (escape "[" ... final byte, Ctrl-C and its digit) left out.
std::string WithoutCodes(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x03') {
      ++i;
    } else if (text[i] == '\x1b') {
      for (i += 2; i < text.size() && text[i] >= 0x20 && text[i] <= 0x3F;) ++i;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The words in order, whatever the lines and blanks between them.
std::vector<std::string> WordsOf(std::string text, std::initializer_list<std::string_view> cut) {
  for (std::string_view part : cut) {
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) {
      text.replace(at, part.size(), " ");
    }
  }
  std::istringstream in(WithoutCodes(text));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A bare run draws, reads the clock and reads keys exactly as the same run without /BARE; it
// only prints less: the same words with none of the headers and prompts, shaped as a
// greeting or a fortune file wants them.
TEST(RunGeneratorTest, BarePrintsTheSameTextAloneAndDrawsTheSame) {
  const struct {
    Args arguments;
    const char* keys;
    int quotes;  // quotes set apart by "%" lines, 0 for a stream
  } cases[] = {
      {{}, "", 1},
      {{"/Q6"}, "", 6},
      {{"/HAIKU", "/Q3"}, "", 3},
      {{"/SPEECH", "/HAIKU", "/Q2", "/C2"}, "", 2},
      {{"/STREAM", "/MY40"}, "", 0},
      {{"/SPEECH", "/MY40", "/CO5"}, "", 0},
      {{"/STREAM", "/P2", "/SP4", "/MY40"}, "", 0},
      {{"/STREAM", "/ANGLE", "/MX40", "/MY40"}, "", 0},
      {{"/R"}, "x q", 3},
      {{"/STREAM", "/PR3", "/MY60"}, "ab q", 0},
      {{"/Q4", "/PR2"}, "abcdefgh", 4},
      {{"/A", "/Q3"}, "", 3},
      {{"/A2", "/C2", "/STREAM", "/P2", "/MY30"}, "", 0},
      {{"/LF", "/S5", "/NS", "/Q3"}, "", 3},
      {{"/Q0"}, "", 0},
  };
  for (const auto& c : cases) {
    std::string what;
    for (const std::string& argument : c.arguments) what += argument + " ";
    Args bareArguments = c.arguments;
    bareArguments.insert(bareArguments.begin() + static_cast<long>(bareArguments.size() / 2),
                         "/bare");
    RunRecord plain = Record(c.arguments, c.keys), bare = Record(bareArguments, c.keys);
    EXPECT_EQ(bare.exitCode, plain.exitCode) << what;
    EXPECT_EQ(bare.nextClockReading, plain.nextClockReading) << what;
    EXPECT_EQ(bare.keyReads, plain.keyReads) << what;
    EXPECT_EQ(bare.statusWrites, 0u) << what;
    EXPECT_EQ(WordsOf(bare.output, {"\n%\n"}),
              WordsOf(plain.output,
                      {kQuoteHeader, kStreamHeader, "\"Q\"=exit, any other key to continue...",
                       kPausePromptText, "\b \b"}))
        << what;

    std::string text = WithoutCodes(bare.output);
    EXPECT_EQ(text.find('\r'), std::string::npos) << what;
    EXPECT_EQ(text.find(" \n"), std::string::npos) << what;
    EXPECT_EQ(text.find("\n\n\n"), std::string::npos) << what;
    if (!text.empty()) {
      EXPECT_NE(text.front(), '\n') << what;
      EXPECT_TRUE(text.ends_with('\n') && !text.ends_with("\n\n")) << what;
    }
    std::size_t separators = 0;
    for (std::size_t at = text.find("\n%\n"); at != std::string::npos;
         at = text.find("\n%\n", at + 1)) {
      ++separators;
    }
    EXPECT_EQ(separators, c.quotes > 1 ? c.quotes - 1u : 0u) << what;
    EXPECT_EQ(bare.output.find('\x1b') != std::string::npos ||
                  bare.output.find('\x03') != std::string::npos,
              plain.output.find('\x1b') != std::string::npos ||
                  plain.output.find('\x03') != std::string::npos)
        << what;
  }
}

}  // namespace
}  // namespace vorbix
