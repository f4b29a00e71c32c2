/*
 * Drives the phrase builders with tables of at most three words, so the wording shows which table
 * and branch made a phrase. Some tests gather the set of outcomes over many seeds; others run a
 * twin world beside the builder and replay its steps, or predict a branch from a bare
 * RandomSource. The twin also compares seeds, because a builder must use up the same draws and not
 * just give the same text. The bare generator works only with noShuffle set, as a stir between two
 * draws would part it from the builder's own sequence.
 */
#include "sentences/phrase_builders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/text_helpers.h"
#include "lexicon/seed_stirring.h"
#include "lexicon/word_draw.h"
#include "lexicon/word_forms.h"
#include "sentences/sentence_test_world.h"

namespace vorbix {
namespace {

// The words are picked to reach the branches: "bored" sets off the redraw of adjectives in -ed,
// "bake" has a final E to drop, and three adverbs are the fewest that let the ADVERB table be
// read.
void FillSmallLexicon(SentenceTestWorld& world) {
  world.Fill(PREP, {"by", "near"});
  world.Fill(PLACE, {"Rome", "Oslo"});
  world.Fill(NOUN, {"owl", "cat"});
  world.Fill(PLURAL, {"mice", "geese"});
  world.Fill(ADJECTIVE, {"red", "bored"});
  world.Fill(ADVERB, {"soon", "later", "often"});
  world.Fill(VERB, {"bake", "hop"});
  world.Fill(PVERB, {"singing", "dancing"});
  world.Fill(EXCLAM, {"zap", "pow"});
}

// Each unsuppressed ShuffleSeed advances the counter, so it tells how many ran.
TEST(PhraseBuildersTest, EachBuilderStirsTheSeedWhereItsPiecesSay) {
  struct Case {
    const char* name;
    Text (*build)(DrawContext&);
    std::set<int> shuffles;
  } cases[] = {
      {"third person verb", DrawThirdPersonVerb, {1}},  // the verb's own
      {"ness noun", DrawNessNoun, {1}},
      {"place or noun", DrawPlaceOrNoun, {1}},
      {"plural", DrawPlural, {1, 2}},     // + the noun's for a pluralised noun
      {"ing verb", DrawIngVerb, {1, 3}},  // + verb and final-E drop for an -ing form
      {"prep phrase", DrawPrepPhrase, {2, 3, 4}},
  };
  // Each round has a world of its own, so the counter holds the stirs of one build alone. Four for
  // a prepositional phrase are the preposition, the adjective, the noun and the closing stir of
  // DrawPlural.
  for (const Case& c : cases) {
    std::set<int> seen;
    for (uint32_t clock = 0; clock < 60; ++clock) {
      SentenceTestWorld world(clock * 7);
      FillSmallLexicon(world);
      // Set after the filling and just before the build; the multiplication wraps in 32 bits and
      // spreads neighbouring clocks far apart.
      world.words.random.seed = clock * 2654435761u;
      c.build(world.draws);
      seen.insert(world.draws.shuffleCounter);
    }
    // Equality works both ways: a count outside the list fails, and so does a listed count that
    // none of the 60 rounds reached.
    EXPECT_EQ(seen, c.shuffles) << c.name;
  }
}

// Replays an adverbial piece by piece; the saved-phrase draw comes before the closing stir.
Text ReplayAdverbial(DrawContext& draws) {
  Text result;
  uint16_t form = draws.Random(3);
  if (form == 0) {
    Text adjective = DrawAdjective(draws);
    while (UpperCase(adjective.view()).view().ends_with("ED") && draws.Random(3) != 0) {
      adjective = DrawAdjective(draws);
    }
    result = LyForm(adjective.view());
  } else if (form == 1) {
    uint16_t c = draws.lexicon.count(ADVERB);
    // With the three adverbs of the small lexicon only a draw of 0 passes (3 >= 3), while 1 and 2
    // give 4 and 5 and fall through to a phrase.
    if (c >= draws.Random(c) + 3) {
      result = DrawWord(draws, ADVERB, static_cast<int16_t>(c));
    } else if (draws.Random(2) == 0) {
      Text adjective = DrawAdjective(draws);
      Text noun = DrawNoun(draws);
      result = "inside " + WithArticle((adjective + " " + noun).view());
    } else {
      result = "throughout the " + DrawPlace(draws);
    }
  } else {
    result = DrawPrepPhrase(draws);
  }
  // The draw is made whether or not the phrase is kept, so it moves the seed on every path.
  if (draws.Random(5) == 0) draws.savedPhrase = result;
  ShuffleSeed(draws);
  return result;
}

TEST(PhraseBuildersTest, AdverbialsFollowTheirDrawsInOrder) {
  for (uint32_t clock = 0; clock < 80; ++clock) {
    // Both worlds need the same clock start and the same seed, or the replay would part from the
    // builder for reasons of its own.
    SentenceTestWorld built(clock), replayed(clock);
    for (SentenceTestWorld* world : {&built, &replayed}) {
      FillSmallLexicon(*world);
      world->words.random.seed = clock * 40503u + 1u;
    }
    Text expected = ReplayAdverbial(replayed.draws);
    EXPECT_EQ(DrawAdverbial(built.draws).view(), expected.view()) << clock;
    // Equal seeds show that no draw was added or left out, which equal texts alone could hide.
    EXPECT_EQ(built.words.random.seed, replayed.words.random.seed) << clock;
    EXPECT_EQ(built.draws.savedPhrase.view(), replayed.draws.savedPhrase.view()) << clock;
  }
}

// Two adverbs give 3 or 4 against a count of 2, so the test fails for either draw; three adverbs
// pass on a draw of 0.
TEST(PhraseBuildersTest, AnAdverbTableOfFewerThanThreeIsNeverRead) {
  struct Case {
    std::initializer_list<std::string_view> adverbs;
    bool tableUsed;
  } cases[] = {{{}, false}, {{"ADVERB", "ADVERB"}, false}, {{"ADVERB", "ADVERB", "ADVERB"}, true}};
  for (const Case& c : cases) {
    SentenceTestWorld world(31);
    world.Fill(ADJECTIVE, {"slow"});
    world.Fill(NOUN, {"owl"});
    world.Fill(PLACE, {"Rome"});
    world.Fill(PREP, {"by"});
    world.Fill(ADVERB, c.adverbs);
    std::set<std::string> seen;
    // With three adverbs the table is reached about one time in nine (a third of a third), so 300
    // rounds leave room for every form to turn up.
    for (int i = 0; i < 300; ++i) {
      std::string result = DrawAdverbial(world.draws).str();
      // Prepositional phrases come in several shapes and say nothing about the adverb table; "by"
      // is the only preposition, so its prefix picks them out.
      if (!result.starts_with("by ")) seen.insert(result);
    }
    std::set<std::string> expected = {"slowly", "inside a slow owl", "throughout the Rome"};
    if (c.tableUsed) expected.insert("ADVERB");
    EXPECT_EQ(seen, expected) << c.adverbs.size();
  }
}

// Half the first draws are "calm" and half "bored", and a third of the latter stay, a sixth of
// all. Redraws keep that ratio: 1/6 against 1/2, or one in four. Other adverbials match neither
// word and are not counted.
TEST(PhraseBuildersTest, AnAdjectiveInEdSurvivesOneTimeInThree) {
  SentenceTestWorld world(8);
  world.Fill(ADJECTIVE, {"bored", "calm"});
  int boredly = 0, calmly = 0;
  for (int i = 0; i < 3000; ++i) {
    Text result = DrawAdverbial(world.draws);
    if (result == "boredly") ++boredly;
    if (result == "calmly") ++calmly;
  }
  // Kept one time in three, "bored" ends a quarter of the adverbs in -ly, not half.
  double share = static_cast<double>(boredly) / (boredly + calmly);
  EXPECT_GT(share, 0.18);
  EXPECT_LT(share, 0.32);
}

TEST(PhraseBuildersTest, PluralsTakeTheSpeechTopicOnlyInSpeechMode) {
  for (bool speech : {false, true}) {
    SentenceTestWorld world(12);
    world.Fill(PLURAL, {"mice"});
    world.Fill(NOUN, {"owl"});
    world.words.settings.speechMode = speech;
    world.words.settings.coherency = 1;  // the topic whenever there is one
    world.words.settings.topicChange = 0;
    // Set in both runs, so it is the mode, not a missing topic, that keeps "gooses" out of the
    // first.
    world.draws.speechTopic = "goose";
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(DrawPlural(world.draws).str());
    std::set<std::string> expected = {"mice", speech ? "gooses" : "owls"};
    EXPECT_EQ(seen, expected) << speech;
  }
}

// With the shuffle off, a reference generator shows which draw decides what.
TEST(PhraseBuildersTest, ThePrepositionIsDrawnBeforeTheShape) {
  // Indexed by shape: odd shapes carry the adjective, 0 to 3 take "a" or "an" and 4 to 7 take
  // "the". The article follows the word next to it, hence "an owl" but "a red owl".
  const char* shapes[8] = {"by an owl",   "by a red owl",    "by an owl",  "by a red owl",
                           "by the owls", "by the red owls", "by the owl", "by the red owl"};
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SentenceTestWorld world;
    world.Fill(PREP, {"by"});
    world.Fill(ADJECTIVE, {"red"});
    world.Fill(NOUN, {"owl"});
    world.Fill(PLACE, {"owl"});  // so a place or noun reads the same either way
    world.Fill(PLURAL, {"owls"});
    world.words.settings.noShuffle = true;
    world.words.random.seed = seed;
    RandomSource reference;
    reference.seed = seed;
    reference.Random(5);  // the preposition's interjection
    reference.Random(1);  // and its index
    uint16_t shape = reference.Random(8);
    EXPECT_EQ(DrawPrepPhrase(world.draws).view(), std::string_view(shapes[shape])) << seed;
  }
}

TEST(PhraseBuildersTest, RemarksRepeatTheSavedPhraseUnlessTheFirstDrawIsZero) {
  for (bool saved : {false, true}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SentenceTestWorld world;
      world.Fill(EXCLAM, {"zap"});
      world.Fill(PREP, {"by"});
      world.Fill(NOUN, {"owl"});
      world.Fill(ADJECTIVE, {"red"});
      world.words.settings.noShuffle = true;
      world.words.random.seed = seed;
      if (saved) world.draws.savedPhrase = "Kept";
      RandomSource reference;
      reference.seed = seed;
      // The draw stands to the left of && so that it is made even without a saved phrase, as
      // DrawRemark does; the other order would leave the next draw one step behind.
      bool repeat = reference.Random(5) != 0 && saved;
      // DrawRemark makes this second draw only when it does not repeat, and the value is used only
      // then.
      bool exclamation = reference.Random(2) == 1;
      Text remark = DrawRemark(world.draws);
      if (repeat) {
        EXPECT_EQ(remark.view(), "Kept") << seed;
      } else {
        // Comparing two truth values also catches an exclamation where an adverbial was due.
        EXPECT_EQ(remark == "zap!", exclamation) << seed << " " << remark.view();
      }
    }
  }
}

}  // namespace
}  // namespace vorbix
