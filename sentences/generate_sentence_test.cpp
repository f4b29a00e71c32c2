/*
 * Checks which kind of output a quote becomes, and that the template file, the variables and the
 * random sequence behave the same from quote to quote. Each test fills a world, writes a template
 * file into it and calls GenerateSentence. KindOf reads the kind back from the first recorded
 * text, KindsOf counts the kinds over many quotes and Names reduces the counts to a set. The last
 * test swaps the recorder for the real screen output and compares bytes.
 */
#include "sentences/generate_sentence.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "sentences/sentence_test_world.h"

namespace vorbix {
namespace {

void FillWords(SentenceTestWorld& world) {
  world.Fill(NOUN, {"owl", "cat"});
  world.Fill(ADJECTIVE, {"red", "old"});
  world.Fill(PLURAL, {"mice"});
  world.Fill(VERB, {"hop", "try"});
  world.Fill(PREP, {"by"});
  world.Fill(PLACE, {"Rome"});
  world.Fill(EXCLAM, {"zap", "pow"});
  world.Fill(TRANS, {"thus"});
}

// Each template emits one short text of its own, "T1 " to "T5 ", by which KindOf can tell which
// one ran.
constexpr std::string_view kFiveTemplates = "-\nT1\n-\nT2\n-\nT3\n-\nT4\n-\nT5\n";

// What one quote was: the template it ran, "exclamation" or "built-in".
std::string KindOf(const std::string& recorded) {
  // Takes the first text without its flag and colon; a quote may record more, such as a second
  // exclamation. The quote must have recorded something, as substr throws when its start lies
  // beyond the end.
  std::string first = recorded.substr(2, recorded.find('\n') - 2);
  if (first.size() == 3 && first[0] == 'T') return first.substr(0, 2);
  if (first.ends_with("! ")) return "exclamation";
  if (first.ends_with(". ") || first.ends_with("? ")) return "built-in";
  return "unknown: " + first;
}

std::map<std::string, int> KindsOf(SentenceTestWorld& world, int quotes) {
  std::map<std::string, int> kinds;
  for (int i = 0; i < quotes; ++i) {
    // KindOf looks at the first text only, so the output of the quote before must be gone.
    world.console.output.clear();
    EXPECT_TRUE(GenerateSentence(world.context, true).ok());
    ++kinds[KindOf(world.console.output)];
  }
  return kinds;
}

std::set<std::string> Names(const std::map<std::string, int>& kinds) {
  std::set<std::string> names;
  for (const auto& [name, count] : kinds) names.insert(name);
  return names;
}

TEST(GenerateSentenceTest, AMissingTemplateFileEndsTheRun) {
  SentenceTestWorld world;
  Status status = GenerateSentence(world.context, true);
  EXPECT_EQ(status.exitCode(), 1);
  EXPECT_EQ(world.console.output, "\r\n\"VORBGEN.SEN\" word file missing!\r\n\r\n");
}

TEST(GenerateSentenceTest, WithoutTemplatesAQuoteIsEmptyAfterItsOutcomeDraw) {
  SentenceTestWorld world;
  FillWords(world);
  // The forced number has no effect here, because a store with no templates returns before it is
  // looked at.
  world.WriteTemplates("; only a comment\n:DO-14\n");
  world.words.random.seed = 99;
  RandomSource reference;
  reference.seed = 99;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(GenerateSentence(world.context, true).ok());
    // Without templates there are 0 + 3 + 10 = 13 outcomes, and each quote takes exactly this one
    // draw.
    reference.Random(13);
    EXPECT_FALSE(world.context.handedText);
  }
  EXPECT_EQ(world.console.output, "");
  EXPECT_EQ(world.words.random.seed, reference.seed);
}

TEST(GenerateSentenceTest, AMinimumFormWithinTheTemplatesKeepsTheLowerOnesOut) {
  struct Case {
    int32_t minimumForm;
    std::set<std::string> kinds;
  } cases[] = {
      {3, {"T3", "T4", "T5", "exclamation", "built-in"}},
      {5, {"T5", "exclamation", "built-in"}},  // the last template still counts
      {6, {"T1", "T2", "T3", "T4", "T5", "exclamation", "built-in"}},
      {0, {"T1", "T2", "T3", "T4", "T5", "exclamation", "built-in"}},
  };
  for (const Case& c : cases) {
    SentenceTestWorld world(c.minimumForm * 1000);
    FillWords(world);
    world.WriteTemplates(kFiveTemplates);
    world.minimumForm = c.minimumForm;
    std::map<std::string, int> kinds = KindsOf(world, 800);
    // A minimum of 6 lies above the five templates and is ignored, so all kinds appear, just as
    // with 0.
    EXPECT_EQ(Names(kinds), c.kinds) << c.minimumForm;
    if (c.minimumForm == 3) {
      // Outcomes 3 to 18 are equally likely: 10 of 16 are built-in sentences.
      EXPECT_GT(kinds["built-in"], 800 * 10 / 16 - 80);
      EXPECT_LT(kinds["built-in"], 800 * 10 / 16 + 80);
    }
  }
}

TEST(GenerateSentenceTest, AForcingLineDecidesEveryQuote) {
  struct Case {
    const char* forcing;
    std::set<std::string> kinds;
  } cases[] = {
      {":DO-1\n", {"T1"}},
      {":DO-5\n", {"T5"}},
      {":DO-7\n", {"exclamation"}},  // C + 2
      {":DO-8\n", {"exclamation"}},
      {":DO-9\n", {"built-in"}},
      {":DO-500\n", {"built-in"}},
      {":DO-0\n", {"T1", "T2", "T3", "T4", "T5", "exclamation", "built-in"}},
      {":DO--2\n", {"T1", "T2", "T3", "T4", "T5", "exclamation", "built-in"}},
  };
  for (const Case& c : cases) {
    SentenceTestWorld world(1234);
    FillWords(world);
    world.WriteTemplates(std::string(c.forcing) + std::string(kFiveTemplates));
    // A forced number is sorted like a drawn one: 7 and 8 fall among the exclamations 6 to 8, and
    // 500 lies beyond the last outcome, 18, but still ends in the built-in branch. Numbers of 0
    // and below leave the draw in force.
    EXPECT_EQ(Names(KindsOf(world, 300)), c.kinds) << c.forcing;
  }
}

TEST(GenerateSentenceTest, VariablesStartEmptyInEveryQuote) {
  SentenceTestWorld world(8);
  FillWords(world);
  // The variable is used before it is set, so a value kept from the quote before would show up in
  // the first line. While it is empty, "[@" leaves just the article.
  world.WriteTemplates(":DO-1\n-\nseen [@\n:@=NOUN\nnow @\n");
  for (int i = 0; i < 3; ++i) {
    world.console.output.clear();
    ASSERT_TRUE(GenerateSentence(world.context, true).ok());
    EXPECT_TRUE(world.console.output.starts_with("1:seen a \n0:now ")) << world.console.output;
  }
}

TEST(GenerateSentenceTest, TheFileIsReadOnlyOnce) {
  SentenceTestWorld world(8);
  FillWords(world);
  world.WriteTemplates(":DO-1\n-\nfirst\n");
  ASSERT_TRUE(GenerateSentence(world.context, true).ok());
  // The file changes between the two quotes, yet the second must still come from the templates
  // already loaded.
  world.WriteTemplates(":DO-1\n-\nsecond\n");
  ASSERT_TRUE(GenerateSentence(world.context, true).ok());
  EXPECT_EQ(world.console.output, "1:first \n1:first \n");
}

// Through the real screen output, the same clock gives the same bytes.
std::string Quotes(uint32_t clock) {
  SentenceTestWorld world(clock);
  world.context.emitText = EmitText;
  world.Fill(NOUN, {"owl", "cousin of &", "[^ egg"});
  world.Fill(NAME, {"Ann", "Bob"});
  world.Fill(ADJECTIVE, {"old", "red", "tired"});
  world.Fill(PLURAL, {"mice", "geese"});
  world.Fill(VERB, {"hop", "try"});
  world.Fill(PREP, {"by", "under"});
  world.Fill(PLACE, {"Rome"});
  world.Fill(EXCLAM, {"zap", "Wow!"});
  world.Fill(TRANS, {"thus"});
  world.WriteTemplates("-\n:@=NOUN\n:#=PLVERB\nThe @ #.\n-\n:%=PLURAL\nI like [%.\n");
  for (int i = 0; i < 40; ++i) {
    EXPECT_TRUE(GenerateSentence(world.context, true).ok());
    // The newline below goes straight to the console, past the layout, so the column has to be
    // reset by hand.
    world.screen.layout.column = 0;
    world.console.Write("\n");
  }
  return world.console.output;
}

TEST(GenerateSentenceTest, TheSameClockGivesTheSameQuotes) {
  std::string first = Quotes(360000);
  EXPECT_EQ(first, Quotes(360000));
  // A neighbouring clock must give other text, or the equality above would also hold for output
  // that ignores the clock.
  EXPECT_NE(first, Quotes(360001));
  // Shows that the second template ran and that "[" worked on a template variable too.
  EXPECT_NE(first.find("I like a"), std::string::npos) << first;
}

}  // namespace
}  // namespace vorbix
