/*
 * Checks built-in sentences and exclamations against small word tables, which keep the possible
 * results few enough to foresee. A SentenceTestWorld is filled first and then drawn from: the
 * sentence builder is called directly on its draws, while the two emitting functions go through
 * its context, whose recorder adds one line per text to the console output. Recorded splits that
 * output into texts again. One test follows a single seed draw by draw; the others repeat over
 * many draws or clocks and check what must hold for each result.
 */
#include "sentences/built_in_sentence.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sentences/sentence_test_world.h"

namespace vorbix {
namespace {

// The texts the recorder saw, each with its flag in front.
std::vector<std::string> Recorded(const SentenceTestWorld& world) {
  std::vector<std::string> lines;
  std::istringstream stream(world.console.output);
  // The recorder ends each text with a newline, so a line such as "1:Zap! " is one text with its
  // trailing blank kept.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// One sentence followed by hand from seed 22 with the shuffle off. Every table has one
// entry except VERB ("hop", "try") and ADVERB ("soon", "often", "later"), so a word costs
// an interjection draw Random(5) and an index draw Random(count).
TEST(BuiltInSentenceTest, OneSentenceDrawByDraw) {
  struct Draw {
    uint16_t n, value;
    const char* meaning;
  } draws[] = {
      {6, 3, "shape 3: Do ...?"},
      {2, 1, "no first adjective"},
      {3, 2, "no second adjective"},
      {3, 1, "plural from the PLURAL table"},
      {5, 2, "  its interjection"},
      {1, 0, "  mice"},
      {2, 0, "adverbial before the verb"},
      {3, 1, "  adverb or phrase"},
      {3, 0, "  0 + 3 <= 3 adverbs: the table"},
      {5, 1, "  its interjection"},
      {3, 2, "  later"},
      {5, 2, "  not saved"},
      {5, 3, "object: noun interjection"},
      {1, 0, "  owl"},
      {2, 0, "  with an adjective"},
      {5, 3, "  its interjection"},
      {1, 0, "  red"},
      {5, 3, "verb interjection"},
      {2, 1, "  try"},
      {2, 0, "adverbial after the object"},
      {3, 1, "  adverb or phrase"},
      {3, 0, "  the table"},
      {5, 3, "  its interjection"},
      {3, 0, "  soon"},
      {5, 2, "  not saved"},
  };
  RandomSource reference;
  reference.seed = 22;
  // The table is checked against the bare generator first, so a failure here points to the
  // generator and one further down to the sentence builder.
  for (const Draw& draw : draws) EXPECT_EQ(reference.Random(draw.n), draw.value) << draw.meaning;

  SentenceTestWorld world;
  world.words.settings.noShuffle = true;
  world.Fill(NOUN, {"owl"});
  world.Fill(ADJECTIVE, {"red"});
  world.Fill(PLURAL, {"mice"});
  world.Fill(VERB, {"hop", "try"});
  world.Fill(PREP, {"by"});
  world.Fill(PLACE, {"Rome"});
  world.Fill(ADVERB, {"soon", "often", "later"});
  world.Fill(TRANS, {"thus"});
  // Set after the tables are filled, so that the first draw of the sentence is the first one in
  // the table.
  world.words.random.seed = 22;
  EXPECT_EQ(BuildBuiltInSentence(world.draws).view(), "Do mice later try a red owl soon? ");
  // Equal seeds at the end show that the builder took the 25 draws listed and no others, counting
  // those of Random(1), which can only give 0.
  EXPECT_EQ(world.words.random.seed, reference.seed);
  // Both adverbials drew a 2 in their Random(5) for saving, so neither became the saved phrase.
  EXPECT_TRUE(world.draws.savedPhrase.empty());
}

void FillVariedLexicon(SentenceTestWorld& world) {
  // No entry holds a blank, a marker or an end mark, so a doubled blank or a stray mark in a
  // result can only come from the sentence builder.
  world.Fill(NOUN, {"cat", "dog", "owl"});
  world.Fill(ADJECTIVE, {"old", "red", "tired"});
  world.Fill(PLURAL, {"mice", "geese"});
  world.Fill(VERB, {"hop", "try", "pass"});
  world.Fill(PREP, {"by", "under"});
  world.Fill(PLACE, {"Rome", "Oslo"});
  world.Fill(ADVERB, {"soon", "often", "later", "never"});
  world.Fill(TRANS, {"thus", "however"});
}

TEST(BuiltInSentenceTest, TheEndMarkFollowsTheLastWordDirectly) {
  SentenceTestWorld world(1234);
  FillVariedLexicon(world);
  std::set<char> marks;
  for (int i = 0; i < 300; ++i) {
    std::string text = BuildBuiltInSentence(world.draws).str();
    // Keeps the index size() - 3 below from wrapping around on a very short text.
    ASSERT_GE(text.size(), 4u);
    // The last character is the blank, so the mark is the one before it: in "Do mice hop? " it is
    // the "?".
    char mark = text[text.size() - 2];
    bool question = text.starts_with("Do ") || text.starts_with("Why do ");
    EXPECT_EQ(mark, question ? '?' : '.') << text;
    EXPECT_EQ(text.back(), ' ') << text;
    EXPECT_NE(text[text.size() - 3], ' ') << text;
    EXPECT_EQ(text.find("  "), std::string::npos) << text;
    EXPECT_TRUE(text[0] >= 'A' && text[0] <= 'Z') << text;
    marks.insert(mark);
  }
  // Without this, 300 statements and no question would pass as well.
  EXPECT_EQ(marks, (std::set<char>{'.', '?'}));
}

TEST(BuiltInSentenceTest, AFullTextEndsWithItsMarkAtTheCapacity) {
  SentenceTestWorld world(77);
  // Every noun grows through sixteen nested nouns, far beyond one text.
  world.Fill(NOUN, {"long noun of words %"});
  world.Fill(PLURAL, {"many @"});
  world.Fill(ADJECTIVE, {"red"});
  world.Fill(VERB, {"hop"});
  for (int i = 0; i < 30; ++i) {
    Text text = BuildBuiltInSentence(world.draws);
    // One noun chain has 17 levels of about 19 characters, some 320 in all, so the text is full.
    // The mark then takes the last place and the blank that normally follows it has no room.
    ASSERT_EQ(text.size(), 255u);
    EXPECT_TRUE(text.back() == '.' || text.back() == '?') << text.view();
  }
}

TEST(BuiltInSentenceTest, TheSubjectsArticleFollowsItsFirstWord) {
  SentenceTestWorld world(555);
  // The noun starts with a consonant and the adjective with a vowel, so an article chosen from the
  // wrong word shows up as "A old cat" or "An cat".
  world.Fill(NOUN, {"cat"});
  world.Fill(ADJECTIVE, {"old"});
  world.Fill(VERB, {"hop"});
  world.Fill(PLURAL, {"mice"});
  world.Fill(TRANS, {"thus"});
  std::set<std::string> openings;
  for (int i = 0; i < 300; ++i) {
    std::string text = BuildBuiltInSentence(world.draws).str();
    // Only the shape with a subject of its own opens with an article.
    if (text.starts_with("A ") || text.starts_with("An ")) {
      bool fromAdjective = text.starts_with("An old cat ");
      EXPECT_TRUE(fromAdjective || text.starts_with("A cat ")) << text;
      openings.insert(fromAdjective ? "An old cat" : "A cat");
    }
  }
  // Both openings must turn up, which proves that the subject is drawn with and without its
  // adjective.
  EXPECT_EQ(openings, (std::set<std::string>{"An old cat", "A cat"}));
}

TEST(BuiltInSentenceTest, ASentenceIsOneTextWithTheCallersFlag) {
  for (bool sentenceStart : {true, false}) {
    SentenceTestWorld world(99);
    FillVariedLexicon(world);
    BuiltInSentence(world.context, sentenceStart);
    std::vector<std::string> texts = Recorded(world);
    // The sentence must reach the recorder whole; handing it over word by word would give several
    // lines.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0][0], sentenceStart ? '1' : '0');
    EXPECT_TRUE(world.context.handedText);
  }
}

TEST(EmitExclamationTest, AFreshExclamationBecomesTheSavedPhrase) {
  int withSecond = 0;
  for (uint32_t clock = 0; clock < 40; ++clock) {
    // A new world for each clock, so no saved phrase is left from the round before and the fresh
    // branch is taken each time.
    SentenceTestWorld world(clock * 13);
    world.Fill(EXCLAM, {"zap", "pow"});
    world.Fill(ADJECTIVE, {"slow"});
    world.Fill(PREP, {"by"});
    world.Fill(NOUN, {"owl"});
    EmitExclamation(world.context, true);
    std::vector<std::string> texts = Recorded(world);
    ASSERT_FALSE(texts.empty());
    ASSERT_LE(texts.size(), 2u);
    // Drops the flag and the colon.
    std::string first = texts[0].substr(2);
    // Together with the next check this fixes the saved form: it is already capitalised and
    // carries no "! ".
    EXPECT_EQ(first, world.draws.savedPhrase.str() + "! ");
    EXPECT_TRUE(first[0] >= 'A' && first[0] <= 'Z') << first;
    for (const std::string& text : texts) {
      EXPECT_TRUE(text.starts_with("1:")) << text;
      EXPECT_TRUE(text.ends_with("! ")) << text;
    }
    if (texts.size() == 2) ++withSecond;
  }
  // At least one clock must give a second text, or the loop above would only ever have looked at
  // first ones.
  EXPECT_GT(withSecond, 0);
}

TEST(EmitExclamationTest, ASavedPhraseComesBackMostOfTheTime) {
  SentenceTestWorld world(4321);
  world.Fill(EXCLAM, {"zap"});
  world.Fill(ADJECTIVE, {"slow"});
  world.Fill(PREP, {"by"});
  world.Fill(NOUN, {"owl"});
  int repeats = 0, texts = 0;
  for (int i = 0; i < 400; ++i) {
    // Set again before each call, because a call may save another phrase. "hooray" stands in no
    // table, so "Hooray! " in the output can only be the saved phrase.
    world.draws.savedPhrase = "hooray";
    world.console.output.clear();
    EmitExclamation(world.context, false);
    for (const std::string& text : Recorded(world)) {
      ++texts;
      EXPECT_TRUE(text.starts_with("0:")) << text;
      if (text == "0:Hooray! ") ++repeats;
    }
  }
  // Measured per text and not per call, since one call emits one or two texts.
  double share = static_cast<double>(repeats) / texts;
  EXPECT_GT(share, 0.7);
  EXPECT_LT(share, 0.9);
}

}  // namespace
}  // namespace vorbix
