/*
 * Checks how markers in a word entry turn into drawn phrases and how that process is kept finite.
 * Most tests call ExpandMarkers directly on a text; the last two start from DrawNoun, so that
 * entries lead back into the expansion by themselves. Tables with a single entry make the results
 * independent of the seed, and comparing seeds shows whether anything was drawn.
 */
#include "sentences/expand_markers.h"

#include <gtest/gtest.h>

#include <string>

#include "lexicon/word_draw.h"
#include "sentences/sentence_test_world.h"

namespace vorbix {
namespace {

// One word in every table that a marker can reach without a choice of shapes.
void FillSingleWords(SentenceTestWorld& world) {
  world.Fill(NOUN, {"owl"});
  world.Fill(PREP, {"under"});
  world.Fill(EXCLAM, {"zap"});
  world.Fill(VERB, {"hop"});
  world.Fill(ADJECTIVE, {"red"});
  world.Fill(NAME, {"Bob"});
  world.Fill(SNOUN, {"sir"});
  world.Fill(PLACE, {"Rome"});
  world.Fill(TRANS, {"thus"});
}

TEST(ExpandMarkersTest, ReplacesMarkersWhereTheyStand) {
  struct Case {
    const char* entry;
    const char* expected;
  } cases[] = {
      {"plain words, no marker", "plain words, no marker"},
      {"[%", "an owl"},
      {"[&", "a Bob"},
      {"[% or [|", "an owl or a Rome"},
      {"[x] stays", "[x] stays"},
      {"[[%", "[an owl"},
      {"Wow!", "Wowzap"},
      {"why?", "whythus"},
      {"cousin of &", "cousin of Bob"},
      {"~|#^+(", "underRomehopredsirhops"},
      {"{", "redness"},
  };
  for (const Case& c : cases) {
    SentenceTestWorld world(42);
    FillSingleWords(world);
    // Only a "[" directly before a marker is used up: "[[%" keeps its first bracket and gives "[an
    // owl", and "[x]" stays because x is no marker.
    EXPECT_EQ(ExpandMarkers(world.draws, c.entry).view(), c.expected) << c.entry;
  }
}

TEST(ExpandMarkersTest, EveryMarkerIsReplaced) {
  SentenceTestWorld world(5);
  FillSingleWords(world);
  world.Fill(PLURAL, {"mice"});
  world.Fill(ADVERB, {"soon"});
  world.Fill(PVERB, {"hopping"});
  for (int i = 0; i < 20; ++i) {
    // All sixteen markers in one text, repeated because some of them choose among several shapes.
    Text result = ExpandMarkers(world.draws, "%~!@#$^&*+|?<{/(");
    EXPECT_EQ(result.view().find_first_of("%~!@#$^&*+|?<{/("), std::string_view::npos)
        << result.view();
  }
}

TEST(ExpandMarkersTest, TheLeftMarkerIsDrawnFirst) {
  int seedsWithTwoNouns = 0;
  for (uint32_t clock = 0; clock < 20; ++clock) {
    // Two worlds with the same clock draw the same sequence, so drawing by hand from one predicts
    // the expansion in the other.
    SentenceTestWorld expanded(clock), drawn(clock);
    for (SentenceTestWorld* world : {&expanded, &drawn}) {
      world->Fill(NOUN, {"ant", "bee", "cat", "dog", "eel", "fox", "gnu", "hen"});
    }
    Text left = DrawNoun(drawn.draws);
    Text right = DrawNoun(drawn.draws);
    EXPECT_EQ(ExpandMarkers(expanded.draws, "% and %").view(), (left + " and " + right).view());
    // Where both nouns are equal the order cannot be seen, so at least one clock must give two
    // different ones.
    if (left != right) ++seedsWithTwoNouns;
  }
  EXPECT_GT(seedsWithTwoNouns, 0);
}

TEST(ExpandMarkersTest, AnExpansionIsCutAt255AndLosesTheMarkersBeyond) {
  SentenceTestWorld world(9);
  world.Fill(NOUN, {"elephant"});
  world.Fill(NAME, {"Zed"});
  // The entry has 252 characters. Replacing "%" by the 8 of "elephant" would make 259, so the cut
  // at 255 keeps 247 dots and "&" is lost before the scan reaches it.
  Text entry = std::string_view("%" + std::string(250, '.') + "&");
  Text result = ExpandMarkers(world.draws, entry);
  EXPECT_EQ(result.view(), "elephant" + std::string(247, '.'));
}

TEST(ExpandMarkersTest, NestedTooDeepItDropsMarkersAndDrawsNothing) {
  SentenceTestWorld world(3);
  world.Fill(NOUN, {"owl"});
  // Setting the counter by hand puts the call at the limit without building sixteen real levels.
  world.draws.activeExpansions = kMaxExpansionNesting;
  uint32_t seed = world.words.random.seed;
  // "[%" goes as a pair, while the "[" before c stays because c is no marker.
  EXPECT_EQ(ExpandMarkers(world.draws, "a[%b[c&d%").view(), "ab[cd");
  EXPECT_EQ(world.words.random.seed, seed);
}

TEST(ExpandMarkersTest, AWordFileLeadingBackToItselfEndsAtTheNestingLimit) {
  SentenceTestWorld world(17);
  world.Fill(NOUN, {"big %", "big %"});
  Text result = DrawNoun(world.draws);
  // The outermost entry and sixteen nested ones each give one "big".
  std::string expected = "big";
  for (int i = 0; i < kMaxExpansionNesting; ++i) expected += " big";
  EXPECT_EQ(result.view(), expected);
  // Each level must give its count back, or later expansions would reach the limit too early.
  EXPECT_EQ(world.draws.activeExpansions, 0);
}

TEST(ExpandMarkersTest, EntriesThatMultiplyEndByTheWorkBudget) {
  SentenceTestWorld world(23);
  // Each entry brings eight more markers, so the draws branch as well as nest. The checks ask that
  // the draw ends with no marker left and both counters back at 0, not for a certain text.
  world.Fill(NOUN, {"o%%%%%%%%", "x%%%%%%%%"});
  uint32_t before = world.words.random.seed;
  Text result = DrawNoun(world.draws);
  EXPECT_FALSE(result.empty());
  EXPECT_EQ(result.view().find('%'), std::string_view::npos);
  EXPECT_EQ(world.draws.activeExpansions, 0);
  EXPECT_EQ(world.draws.activeDraws, 0);
  EXPECT_NE(world.words.random.seed, before);
}

}  // namespace
}  // namespace vorbix
