/*
 * Tests templates from the inside out: filling one text line, taking one definition line, then
 * running whole templates loaded from a file in memory. Filling needs only a set of variables.
 * Definition lines run over tables of mostly one word each, so a stored value names the category
 * it came from. Whole templates are judged by the console output, where each emitted text has its
 * own line after "1:" or "0:" for its sentenceStart.
 */
#include "sentences/template_interpreter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lexicon/word_draw.h"
#include "sentences/sentence_test_world.h"

namespace vorbix {
namespace {

TEST(FillTextLineTest, ReplacesVariablesInPasses) {
  TemplateVariables variables;
  variables[0] = "apple";                // @
  variables[1] = "pear";                 // #
  variables[2] = "";                     // $
  variables[3] = std::string(100, 'L');  // %
  variables[4] = "Ann";                  // &
  // The leading blanks belong to the value: "[*" gives "an", a blank and then "  owl", since only
  // the ends of the filled line are trimmed.
  variables[5] = "  owl";                // *
  const std::string longValue(100, 'L');
  struct Case {
    std::string line;
    std::string expected;
  } cases[] = {
      {"I ate [@.", "I ate an apple. "},
      {"a [# b", "a a pear b "},
      {"[* and [&", "an   owl and an Ann "},
      {"[x and [ y", "[x and [ y "},
      {"  spaced @  ", "spaced apple "},
      {"gone$here", "gonehere "},
      {"no markers", "no markers "},
      // "#" is pushed beyond the length the first pass started with: the second pass has it.
      {"% and #", longValue + " and pear "},
      // Cut at 255: the third "%" is cut short and "#" is lost.
      {"%%%#", (longValue + longValue + longValue).substr(0, 255)},
  };
  // In "%%%#" each pass replaces one "%", because the inserted text covers the rest of that pass:
  // 4 characters grow to 103, then 202, then 301 cut to 255. The full text has no room for the
  // closing blank either.
  for (const Case& c : cases) {
    EXPECT_EQ(FillTextLine(Text(c.line), variables).view(), c.expected) << c.line;
  }
}

// One word in each of the twelve tables, so every draw is known by its category.
void FillEveryTable(SentenceTestWorld& world) {
  // Must stay in the order of the category numbers, as category c takes words[c - 1]; category 0
  // has no table, so the filling starts at 1.
  const char* words[kCategoryCount] = {"by",  "Rome", "owl",     "mice", "red", "soon",
                                       "Ann", "hop",  "hopping", "sir",  "zap", "thus"};
  for (int category = 1; category <= kCategoryCount; ++category) {
    world.Fill(category, {words[category - 1]});
  }
}

TEST(DefinitionLineTest, KeywordsSetVariablesAndOtherLinesKeepTheDefault) {
  // A keyword must be the whole rest of the line after three characters: the blank in "= NOUN" or
  // the longer ADJECTIVE leaves the default in place. Without a ":X=" prefix for a known marker
  // nothing is stored.
  struct Case {
    const char* line;
    int variable;       // index into the variables, -1 for none
    const char* value;  // nullptr: the default draw, which varies
  } cases[] = {
      {":@=NOUN", 0, "owl"},    {":#=noun", 1, "owl"},        {":$=Adj", 2, "red"},
      {":%=PLVERB", 3, "hops"}, {":&=NESS", 4, "redness"},    {":*=TRANS", 5, "thus"},
      {":@= NOUN", 0, nullptr}, {":@=ADJECTIVE", 0, nullptr}, {":@=", 0, nullptr},
      {":X=NOUN", -1, nullptr}, {":DO-3", -1, nullptr},       {":END", -1, nullptr},
  };
  for (const Case& c : cases) {
    std::set<std::string> values;
    for (uint32_t clock = 0; clock < 40; ++clock) {
      SentenceTestWorld world(clock * 101);
      FillEveryTable(world);
      world.words.random.seed = clock * 2654435761u;
      TemplateVariables variables;
      HandleDefinitionLine(world.draws, c.line, variables);
      for (int k = 0; k < 6; ++k) {
        // For an index of -1 this covers all six variables.
        if (k != c.variable) {
          EXPECT_TRUE(variables[k].empty()) << c.line;
        }
      }
      if (c.variable >= 0) values.insert(variables[c.variable].str());
    }
    if (c.variable < 0) continue;
    if (c.value) {
      EXPECT_EQ(values, std::set<std::string>{c.value}) << c.line;
    } else {
      // The default category is Random(12), 0 to 11, so many values turn up over 40 seeds, but
      // never the word of category 12.
      EXPECT_GT(values.size(), 3u) << c.line;
      EXPECT_EQ(values.count("thus"), 0u) << c.line;  // TRANS is never the default
    }
  }
}

TEST(DefinitionLineTest, TheDefaultIsDrawnBeforeTheKeyword) {
  for (uint32_t clock = 0; clock < 30; ++clock) {
    SentenceTestWorld defined(clock * 7), replayed(clock * 7);
    for (SentenceTestWorld* world : {&defined, &replayed}) {
      FillEveryTable(*world);
      // Two nouns make the choice depend on the seed, so a keyword drawn ahead of the default
      // could show up as the other noun.
      world->Fill(NOUN, {"cat", "dog"});
      world->words.random.seed = clock;
    }
    TemplateVariables variables;
    HandleDefinitionLine(defined.draws, ":@=NOUN", variables);
    int16_t category = static_cast<int16_t>(replayed.draws.Random(12));
    // Category 0 has no table to count, so the replay passes 0 entries for it.
    int16_t count =
        category == 0 ? 0 : static_cast<int16_t>(replayed.words.lexicon.count(category));
    // The word is thrown away, as the keyword's phrase replaces it; only the draws it uses up
    // matter.
    DrawWord(replayed.draws, category, count);
    Text noun = DrawNoun(replayed.draws);
    EXPECT_EQ(variables[0].view(), noun.view()) << clock;
    EXPECT_EQ(defined.words.random.seed, replayed.words.random.seed) << clock;
  }
}

TEST(DefinitionLineTest, AValueKeepsItsFirst100Characters) {
  SentenceTestWorld world(3);
  world.Fill(NOUN, {"&&&&&&&&&&&&&&&&&&&&&"});
  world.Fill(NAME, {"abcdefghijklmnop"});
  TemplateVariables variables;
  HandleDefinitionLine(world.draws, ":%=NOUN", variables);
  std::string names;
  // Each "&" in the noun expands to this name of 16 letters. Six give 96 characters, so seven are
  // needed to cover 100, which ends on "abcd" of the seventh.
  for (int i = 0; i < 7; ++i) names += "abcdefghijklmnop";
  EXPECT_EQ(variables[3].view(), names.substr(0, 100));
}

class ExpandTemplateTest : public ::testing::Test {
 protected:
  // A failed ASSERT_TRUE leaves only this function, not the test that called it.
  void Load(std::string_view file) {
    FillEveryTable(world);
    world.WriteTemplates(file);
    ASSERT_TRUE(LoadTemplateFile(world.store, world.dataFiles, world.console).ok());
  }
  std::string Run(int16_t n, bool sentenceStart) {
    world.console.output.clear();
    // Emit only ever sets the flag, so it is cleared here to speak for this run alone.
    world.context.handedText = false;
    // Fresh for every run, so no value carries over from an earlier template.
    TemplateVariables variables;
    ExpandTemplate(world.context, n, sentenceStart, variables);
    return world.console.output;
  }

  SentenceTestWorld world{21};
};

// The text ahead of the first "-" line belongs to no template, and the rest of a "-" line is never
// emitted, not even the "@" in "- two @".
TEST_F(ExpandTemplateTest, OnlyTheFirstTextLineCarriesSentenceStart) {
  Load("Before any template\n- one\nFirst line.\n:@=NOUN\n  Second [@  \n- two @\nOther\n");
  EXPECT_EQ(Run(1, true), "1:First line. \n0:Second an owl \n");
  EXPECT_EQ(Run(1, false), "0:First line. \n0:Second an owl \n");
  EXPECT_EQ(Run(2, true), "1:Other \n");
}

TEST_F(ExpandTemplateTest, ATemplateOfDefinitionsEmitsNothing) {
  Load("-\n:@=NOUN\n:#=VERB\n-\nNext\n");
  EXPECT_EQ(Run(1, true), "");
  EXPECT_FALSE(world.context.handedText);
}

TEST_F(ExpandTemplateTest, TheLastTemplateEndsAtTheEndEntry) {
  Load("-\nOnly\n:end\n");
  EXPECT_EQ(Run(1, true), "1:Only \n");
  // Loading again starts the store over, so template 1 is now this one. A file that just stops
  // ends its template as an end line does.
  Load("-\nUnclosed\n");
  EXPECT_EQ(Run(1, true), "1:Unclosed \n");
}

}  // namespace
}  // namespace vorbix
