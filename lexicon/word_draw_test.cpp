#include "lexicon/word_draw.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lexicon/lexicon_test_world.h"
#include "lexicon/seed_stirring.h"

namespace vorbix {
namespace {

TEST(DrawWordTest, AOneEntryTableAlwaysGivesThatEntryTrimmed) {
  LexiconTestWorld world(77);
  world.Fill(PLACE, {"  moon \b"});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DrawPlace(world.draws).view(), "moon");
}

TEST(DrawWordTest, AnEmptyTableMakesTwoDrawsAndGivesNothing) {
  LexiconTestWorld world;
  world.random.seed = 5;
  EXPECT_TRUE(DrawWord(world.draws, VERB, 0).empty());
  RandomSource twoSteps;
  twoSteps.seed = 5;
  twoSteps.Random(5);
  twoSteps.Random(0);
  EXPECT_EQ(world.random.seed, twoSteps.seed);
}

TEST(DrawWordTest, EmptyEntriesAreDrawnAgain) {
  LexiconTestWorld world(3);
  world.Fill(NOUN, {"", "   ", "owl"});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DrawWord(world.draws, NOUN, 3).view(), "owl");
}

// Stands in for marker expansion: records what it is handed and answers with a marker.
Text RecordingHook(DrawContext&, const Text& entry) {
  return "[" + entry + "]";
}

TEST(DrawWordTest, ACategoryOutsideTheTablesExpandsAnInterjection) {
  LexiconTestWorld world(11);
  world.draws.expandMarkers = RecordingHook;
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) seen.insert(DrawWord(world.draws, NO_CATEGORY, 0).str());
  EXPECT_EQ(seen,
            (std::set<std::string>{"[<COUGH>]", "[<SNORT>]", "[<BLEH>]", "[<OOF>]", "[<OUCH>]"}));
}

// Every expansion draws eight more nouns: without a budget this would never end.
Text MultiplyingHook(DrawContext& draws, const Text& entry) {
  Text result = entry;
  for (int i = 0; i < 8; ++i) {
    result += DrawWord(draws, NOUN, static_cast<int16_t>(draws.lexicon.count(NOUN)));
  }
  return result;
}

TEST(DrawWordTest, TheWorkBudgetEndsMultiplyingEntries) {
  LexiconTestWorld world(1);
  world.Fill(NOUN, {"x"});
  world.draws.expandMarkers = MultiplyingHook;
  RandomSource before = world.random;
  Text result = DrawWord(world.draws, NOUN, 1);
  EXPECT_FALSE(result.empty());
  EXPECT_EQ(world.draws.activeDraws, 0);
  // Each index draw spends one unit and is preceded by at most one interjection draw.
  int steps = 0;
  for (RandomSource probe = before; probe.seed != world.random.seed && steps < 10000; ++steps) {
    probe.Random(0);
  }
  EXPECT_LE(steps, 2 * 4096);
  // The next outermost draw starts a fresh budget.
  EXPECT_FALSE(DrawWord(world.draws, NOUN, 1).empty());
}

TEST(DrawNounTest, OutsideSpeechModeTheTopicStaysEmpty) {
  LexiconTestWorld world(5);
  world.Fill(NOUN, {"goat"});
  EXPECT_EQ(DrawNoun(world.draws).view(), "goat");
  EXPECT_TRUE(world.draws.speechTopic.empty());
  // The same draws as a plain word draw and its shuffle: no coherency or topic draws.
  LexiconTestWorld plain(5);
  plain.Fill(NOUN, {"goat"});
  DrawWord(plain.draws, NOUN, 1);
  ShuffleSeed(plain.draws);
  EXPECT_EQ(world.random.seed, plain.random.seed);
}

TEST(DrawNounTest, SpeechModeReturnsToItsTopic) {
  LexiconTestWorld world(5);
  world.settings.speechMode = true;
  world.settings.coherency = 1;    // once a topic exists every noun is the topic
  world.settings.topicChange = 0;  // and it is never renewed
  world.Fill(NOUN, {"goat", "lamp", "fork", "sock"});
  world.Fill(ADJECTIVE, {"red"});
  DrawNoun(world.draws);
  ASSERT_FALSE(world.draws.speechTopic.empty());
  EXPECT_NE(world.draws.speechTopic.view().find_first_of("glfs"), std::string::npos);
  Text topic = world.draws.speechTopic;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(DrawNoun(world.draws), topic);
}

TEST(DrawNounTest, ARenewedTopicMayCarryAdjectives) {
  std::set<std::string> topics;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    LexiconTestWorld world;
    world.random.seed = seed * 7919;
    world.settings.speechMode = true;
    world.Fill(NOUN, {"goat"});
    world.Fill(ADJECTIVE, {"red"});
    DrawNoun(world.draws);
    topics.insert(world.draws.speechTopic.str());
  }
  EXPECT_TRUE(topics.count("goat"));
  EXPECT_TRUE(topics.count("red goat"));
  EXPECT_TRUE(topics.count("red red goat"));
}

TEST(PlainDrawTest, SnounAndExclamSometimesKeepTheirResult) {
  int kept = 0;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    LexiconTestWorld world;
    world.random.seed = seed * 104729;
    world.Fill(EXCLAM, {"Yikes"});
    EXPECT_EQ(DrawExclam(world.draws).view(), "Yikes");
    if (world.draws.savedPhrase == "Yikes") ++kept;
  }
  EXPECT_GT(kept, 15);  // about one in five
  EXPECT_LT(kept, 70);
}

}  // namespace
}  // namespace vorbix
