#include "chooser/fill_from_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chooser/chooser_test_world.h"
#include "common/testing/utf8_cut_cases.h"

namespace vorbix {
namespace {

using Words = std::vector<std::string>;

constexpr int kKeptCategories[] = {PREP, PLACE, NAME, EXCLAM, TRANS};

struct FillWorld : ChooserTestWorld {
  Status Fill() { return FillFromDictionary(lexicon, candidates, random, {dataFiles, console}); }

  // True when every entry of the category up to its capacity holds the word.
  bool IsFullOf(int category, std::string_view word) const {
    if (lexicon.count(category) != lexicon.capacity(category)) return false;
    for (int i = 1; i <= lexicon.capacity(category); ++i) {
      if (lexicon.Entry(category, i) != word) return false;
    }
    return true;
  }

  DataFiles dataFiles{files, ""};
  RandomSource random;
};

TEST(CategoryBitTest, PassNTestsBitNMinusOne) {
  const struct {
    int pass;
    uint16_t bit;
  } cases[] = {{1, 1}, {2, 2}, {3, 4}, {7, 64}, {8, 128}, {16, 32768}};
  for (const auto& c : cases) EXPECT_EQ(CategoryBit(c.pass), c.bit) << c.pass;
}

TEST(FillFromDictionaryTest, TheMaskChoosesTheCategoriesOfAWord) {
  const struct {
    const char* mask;
    Words refilled;  // section headers of the categories that take the word
  } cases[] = {
      {"5", {":NOUN", ":VERB"}},
      {"-1", {":NOUN", ":PLURAL", ":VERB", ":ADVERB", ":ADJECTIVE", ":PVERB", ":SNOUN"}},
      {"128", {}},
      {"$41", {":NOUN", ":SNOUN"}},
      {"+2", {":PLURAL"}},
      {"-0", {}},
      {"65544", {":ADVERB"}},  // only the low 16 bits count
      {"$FFFF0000", {}},
      {"$ffffff", {":NOUN", ":PLURAL", ":VERB", ":ADVERB", ":ADJECTIVE", ":PVERB", ":SNOUN"}},
  };
  for (const auto& c : cases) {
    FillWorld world;
    world.WriteDictionary(std::string(c.mask) + " word\r\n");
    ASSERT_TRUE(world.Fill().ok()) << c.mask;
    for (int category : kPassCategories) {
      bool expected = std::find(c.refilled.begin(), c.refilled.end(), SectionHeader(category)) !=
                      c.refilled.end();
      if (expected) {
        EXPECT_TRUE(world.IsFullOf(category, "word")) << c.mask << SectionHeader(category);
      } else {
        EXPECT_EQ(world.lexicon.count(category), 0) << c.mask << SectionHeader(category);
      }
    }
    for (int category : kKeptCategories) EXPECT_EQ(world.lexicon.count(category), 0) << c.mask;
    EXPECT_EQ(world.console.output, "") << c.mask;
  }
}

TEST(FillFromDictionaryTest, TheWordIsTheTrimmedRestOfTheLineCutTo21) {
  const struct {
    const char* line;
    const char* word;
  } cases[] = {
      {"1\tword", "\tword"},
      {"1 \tword\t ", "\tword\t"},
      {"1    spaced out  ", "spaced out"},
      {"1 \b x \b", "x"},
      {"1 abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstu"},
      {"1", ""},
      {"1   ", ""},
      {"$1 Hex", "Hex"},
  };
  for (const auto& c : cases) {
    FillWorld world;
    world.WriteDictionary(std::string(c.line) + "\r\n");
    ASSERT_TRUE(world.Fill().ok()) << c.line;
    EXPECT_TRUE(world.IsFullOf(NOUN, c.word))
        << c.line << " gave " << world.lexicon.Entry(NOUN, 1).str();
  }
}

// The rest of a line is cut at 255 before it is trimmed, the word at 21 after; both cuts keep
// whole characters, in entries read in place and in the last one, read across refills.
TEST(FillFromDictionaryTest, CutsOfTheLineAndTheWordKeepWholeCharacters) {
  constexpr std::size_t kWordCut = 21, kLineCut = 255, kShortWord = 10;
  std::vector<Utf8CutCase> cases = Utf8CutCases(kWordCut);
  for (Utf8CutCase c : Utf8CutCases(kShortWord)) {
    c.text = std::string(kLineCut - kShortWord - 1, ' ') + c.text;
    cases.push_back(c);
  }
  for (const Utf8CutCase& c : cases) {
    FillWorld world;
    // The blank after the number belongs to the rest of the line.
    world.WriteDictionary("1 " + c.text + "\r\n1 " + c.text + "\r\n");
    ASSERT_TRUE(world.Fill().ok()) << c.what;
    EXPECT_TRUE(world.IsFullOf(NOUN, c.kept))
        << c.what << " gave " << world.lexicon.Entry(NOUN, 1).str();
  }
}

TEST(FillFromDictionaryTest, BlankLinesAnywhereChangeNothing) {
  FillWorld reference;
  reference.random.seed = 777;
  reference.WriteDictionary("1 a\r\n3 b\r\n64 c\r\n1 d\r\n");
  ASSERT_TRUE(reference.Fill().ok());
  for (const char* bytes : {
           "\r\n\r\n1 a\r\n\r\n3 b\r\n \t \r\n64 c\r\n1 d\r\n\r\n\r\n",
           "  1 a\r\n\t3 b\r\n\r\n\r\n64 c\r\n1 d\r\n   \r\n",
           "1 a\n\n3 b\n64 c\n\n1 d",
           "1 a\r\n3 b\r\n64 c\r\n1 d\x1a"
           "5word\r\n",
       }) {
    FillWorld world;
    world.random.seed = 777;
    world.WriteDictionary(bytes);
    ASSERT_TRUE(world.Fill().ok()) << bytes;
    for (int category : kPassCategories) {
      EXPECT_EQ(world.WordsOf(category), reference.WordsOf(category)) << bytes;
    }
    EXPECT_EQ(world.random.seed, reference.random.seed) << bytes;
  }
}

// Which entries are no number is the reader's rule; the fill tells its error.
TEST(FillFromDictionaryTest, AnEntryThatIsNoNumberEndsWithRuntimeError106) {
  FillWorld world;
  world.WriteDictionary("1 fine\r\n\r\nalone\r\n");
  EXPECT_EQ(world.Fill().exitCode(), 106);
  EXPECT_EQ(world.console.output, "Runtime error 106.\r\n");
}

TEST(FillFromDictionaryTest, AMissingDictionaryEndsWithRuntimeError2) {
  FillWorld world;
  EXPECT_EQ(world.Fill().exitCode(), 2);
  EXPECT_EQ(world.console.output, "Runtime error 002.\r\n");
}

// Draws run pass by pass and entry by entry, one Random(k) each; passes that find no
// candidate draw nothing and leave the word file's words in place.
TEST(FillFromDictionaryTest, DrawsFollowThePassesAndEntriesInOrder) {
  FillWorld world;
  world.lexicon.Add(PLURAL, "kept");
  world.lexicon.Add(PREP, "under");
  world.WriteDictionary(NumberedWords("1", "n", 5) + NumberedWords("64", "s", 3));
  world.random.seed = 12345;
  ASSERT_TRUE(world.Fill().ok());

  RandomSource replay;
  replay.seed = 12345;
  for (int i = 1; i <= 400; ++i) {
    ASSERT_EQ(world.lexicon.Entry(NOUN, i).str(), "n" + std::to_string(replay.Random(5) + 1)) << i;
  }
  for (int i = 1; i <= 50; ++i) {
    ASSERT_EQ(world.lexicon.Entry(SNOUN, i).str(), "s" + std::to_string(replay.Random(3) + 1)) << i;
  }
  EXPECT_EQ(world.random.seed, replay.seed);
  EXPECT_EQ(world.lexicon.count(NOUN), 400);
  EXPECT_EQ(world.lexicon.count(SNOUN), 50);
  EXPECT_EQ(world.WordsOf(PLURAL), Words{"kept"});
  EXPECT_EQ(world.WordsOf(PREP), Words{"under"});
  EXPECT_EQ(world.lexicon.count(VERB), 0);
}

// Each pass draws among the first kMaxCandidates words at most and reads no further.
TEST(FillFromDictionaryTest, APassStopsAtTheCapAndWritesAStar) {
  const struct {
    const char* mask;
    int words;
    const char* after;  // entries behind the words
    const char* stars;
  } cases[] = {
      {"1", 2969, "", ""},
      {"1", 2970, "", "*"},
      {"1", 3000, "", "*"},
      {"-1", 2970, "walrus\r\n", "*******"},
  };
  for (const auto& c : cases) {
    FillWorld world;
    world.WriteDictionary(NumberedWords(c.mask, "w", c.words) + c.after);
    world.random.seed = 99;
    ASSERT_TRUE(world.Fill().ok()) << c.words;
    EXPECT_EQ(world.console.output, c.stars) << c.words;
    uint16_t drawn = static_cast<uint16_t>(std::min<int>(c.words, kMaxCandidates));
    RandomSource replay;
    replay.seed = 99;
    for (int i = 1; i <= 400; ++i) {
      ASSERT_EQ(world.lexicon.Entry(NOUN, i).str(), "w" + std::to_string(replay.Random(drawn) + 1))
          << c.words << " entry " << i;
    }
  }
}

}  // namespace
}  // namespace vorbix
