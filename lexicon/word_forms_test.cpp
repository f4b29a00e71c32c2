/*
 * Checks the word-formation rules against tables of inputs and expected results. The functions
 * that take only a word share one table through the Form pointer type. DropFinalE and IngForm also
 * need a draw context, so they get a seeded world for each row, and the last test covers results
 * that reach the capacity.
 */
#include "lexicon/word_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "lexicon/lexicon_test_world.h"

namespace vorbix {
namespace {

using Form = Text (*)(std::string_view);

// The rows hold what the rules give, not correct English: "hour" gets "a" because its first letter
// is no vowel, and "watch" gets a plain s because ThirdPerson has no CH rule. The one-letter and
// empty inputs cover the length checks made before a letter is read.
TEST(WordFormsTest, RulesLookOnlyAtTheEdgesOfTheWord) {
  struct Case {
    // Printed on failure, since the pointer in form would not tell which rule was called.
    const char* rule;
    Form form;
    const char* input;
    const char* output;
  } cases[] = {
      {"Capitalize", Capitalize, "zebra", "Zebra"},
      {"Capitalize", Capitalize, "", ""},
      {"Capitalize", Capitalize, "1st", "1st"},
      {"WithArticle", WithArticle, "apple", "an apple"},
      {"WithArticle", WithArticle, "Umbrella", "an Umbrella"},
      {"WithArticle", WithArticle, "yak", "a yak"},
      {"WithArticle", WithArticle, "hour", "a hour"},
      {"WithArticle", WithArticle, "  owl", "an   owl"},
      {"WithArticle", WithArticle, "", "a "},
      {"Pluralize", Pluralize, "bus", "buses"},
      {"Pluralize", Pluralize, "church", "churches"},
      {"Pluralize", Pluralize, "dish", "dishes"},
      {"Pluralize", Pluralize, "box", "boxes"},
      {"Pluralize", Pluralize, "fly", "flies"},
      {"Pluralize", Pluralize, "day", "days"},
      {"Pluralize", Pluralize, "CITY", "CITies"},
      {"Pluralize", Pluralize, "y", "ies"},
      {"Pluralize", Pluralize, "h", "hs"},
      {"Pluralize", Pluralize, "moth", "moths"},
      {"Pluralize", Pluralize, "mouse", "mouses"},
      {"Pluralize", Pluralize, "topaz", "topazs"},
      {"Pluralize", Pluralize, "", "s"},
      {"ThirdPerson", ThirdPerson, "try", "tries"},
      {"ThirdPerson", ThirdPerson, "play", "plays"},
      {"ThirdPerson", ThirdPerson, "pass", "passes"},
      {"ThirdPerson", ThirdPerson, "gas", "gases"},
      {"ThirdPerson", ThirdPerson, "go", "gos"},
      {"ThirdPerson", ThirdPerson, "buzz", "buzzs"},
      {"ThirdPerson", ThirdPerson, "watch", "watchs"},
      {"ThirdPerson", ThirdPerson, "fix", "fixs"},
      {"ThirdPerson", ThirdPerson, "Y", "ies"},
      {"ThirdPerson", ThirdPerson, "", "s"},
      {"NessForm", NessForm, "happy", "happiness"},
      {"NessForm", NessForm, "HAPPY", "HAPPYness"},
      {"NessForm", NessForm, "kind", "kindness"},
      {"NessForm", NessForm, "", "ness"},
      {"LyForm", LyForm, "slow", "slowly"},
      {"LyForm", LyForm, "happy", "happily"},
      {"LyForm", LyForm, "SHY", "SHily"},
      {"LyForm", LyForm, "full", "fullly"},
      {"LyForm", LyForm, "", "ly"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.form(c.input).view(), c.output) << c.rule << "(" << c.input << ")";
  }
}

TEST(WordFormsTest, DropFinalETrimsAndStirsTheSeed) {
  struct Case {
    const char* input;
    const char* dropped;
    // Expected from the same input as dropped, so "see" loses one E and gives "seing".
    const char* ing;
  } cases[] = {
      {"bake", "bak", "baking"}, {" tie ", "ti", "tiing"}, {"see", "se", "seing"},
      {"BE", "B", "Bing"},       {"run", "run", "runing"}, {"make ", "mak", "making"},
      {"", "", "ing"},
  };
  for (const Case& c : cases) {
    LexiconTestWorld world;
    // A known start value for every row, so that the check after the first call can tell whether
    // the seed moved.
    world.random.seed = 77;
    EXPECT_EQ(DropFinalE(world.draws, c.input).view(), c.dropped) << c.input;
    EXPECT_NE(world.random.seed, 77u) << "the shuffle runs";
    // This call starts from the seed the first one left; that is harmless because the text does
    // not depend on the seed.
    EXPECT_EQ(IngForm(world.draws, c.input).view(), c.ing) << c.input;
  }
}

TEST(WordFormsTest, SuffixesAreCutAtTheCapacity) {
  // noun254 begins with 253 letters; the 'x' added next makes it 254 long and selects the "es"
  // ending.
  std::string noun255(255, 'a'), noun254(253, 'a');
  noun254 += 'x';
  // All 255 places are taken, so the s is lost.
  EXPECT_EQ(Pluralize(noun255).view(), noun255);
  // One place is left: the e fits and the s is cut.
  EXPECT_EQ(Pluralize(noun254).view(), noun254 + "e");
}

}  // namespace
}  // namespace vorbix
