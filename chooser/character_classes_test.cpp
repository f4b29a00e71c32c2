#include "chooser/character_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/random_source.h"

namespace vorbix {
namespace {

TEST(CharacterClassesTest, WindowsAreClassifiedAsOneCharacterAtATimeWould) {
  RandomSource random;
  random.seed = 7;
  const char alphabet[] = {' ', '\r', '\n', '\t', '\0',   '!',    '/',
                           '0', '9',  ':',  'a',  '\x7f', '\x80', '\xff'};
  char window[kScanWindow];
  for (int round = 0; round < 2000; ++round) {
    for (char& c : window) c = alphabet[random.Random(sizeof alphabet)];
    CharacterClasses fast = ClassifyWindow(window), portable = ClassifyWindowPortably(window);
    ASSERT_EQ(fast.separators, portable.separators) << round;
    ASSERT_EQ(fast.lineEnds, portable.lineEnds) << round;
    ASSERT_EQ(fast.nonDigits, portable.nonDigits) << round;
  }
}

// The entries' starts as a character at a time finds them: the first non-separator after a
// line end with only blanks between, the text beginning as if a line had just ended.
std::vector<std::size_t> StartsOneByOne(const std::string& text) {
  std::vector<std::size_t> starts;
  bool afterLineEnd = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsSeparator(text[i]) && afterLineEnd) starts.push_back(i);
    if (IsLineEnd(text[i])) {
      afterLineEnd = true;
    } else if (!IsSeparator(text[i])) {
      afterLineEnd = false;
    }
  }
  return starts;
}

// The starts found chunk after chunk, carried from one to the next.
std::vector<std::size_t> StartsByChunks(const std::string& text) {
  std::vector<std::size_t> starts;
  EntryStartFinder finder;
  for (std::size_t base = 0; base < text.size(); base += 64) {
    for (uint64_t bits = finder.Starts(ClassifyChunk(text.data() + base)); bits != 0;
         bits &= bits - 1) {
      starts.push_back(base + static_cast<std::size_t>(std::countr_zero(bits)));
    }
  }
  return starts;
}

// Runs of blanks and line ends of every length, across chunk ends: a run longer than a
// chunk carries through a whole chunk of blanks.
TEST(CharacterClassesTest, EntryStartsAreFoundAsOneCharacterAtATimeWould) {
  const std::string cases[] = {
      "1 a\r\n2 b\r\n",
      " \t1 a\r\n  2 b",
      std::string(63, 'w') + "\n" + "7 x",
      std::string(63, 'w') + "\r" + std::string(70, ' ') + "7 x\n8",
      std::string(62, '\n') + " 5" + std::string(64, ' ') + "\r\n\t9",
  };
  for (const std::string& c : cases) {
    const std::string text = c + std::string(192 - c.size() % 64, '\0');
    EXPECT_EQ(StartsByChunks(text), StartsOneByOne(text)) << c;
  }
  RandomSource random;
  random.seed = 12;
  const char pieces[] = {' ', '\t', '\r', '\n', '1', 'a', '\0'};
  for (int round = 0; round < 500; ++round) {
    std::string text(256, ' ');
    // Mostly one kind, so that long runs of blanks come up.
    for (char& c : text) c = pieces[random.Random(random.Random(2) == 0 ? 2 : 7)];
    ASSERT_EQ(StartsByChunks(text), StartsOneByOne(text)) << round;
  }
}

TEST(CharacterClassesTest, LineEndsAreFoundEitherWay) {
  const std::string text = "ab\r\ncd\nef";
  EXPECT_EQ(NextLineEnd(text, 0), 2u);
  EXPECT_EQ(NextLineEnd(text, 3), 3u);
  EXPECT_EQ(NextLineEnd(text, 4), 6u);
  EXPECT_EQ(LastLineEndBefore(text, text.size()), 6u);
  EXPECT_EQ(LastLineEndBefore(text, 6), 3u);
  EXPECT_EQ(LastLineEndBefore(text, 2), 0u);  // none
}

}  // namespace
}  // namespace vorbix
