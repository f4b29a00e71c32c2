#include "generator/run_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/generator_test_world.h"
#include "generator/run_loop.h"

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

}  // namespace
}  // namespace vorbix
