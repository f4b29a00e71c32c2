/*
 * Checks the exact bytes and the layout state that EmitText leaves behind. Table tests build a
 * fresh ScreenTestWorld for each case, because column, lastChar, lineCount and the random seed
 * carry over from one call to the next. Paragraph tests choose a seed with SeedDrawing so that the
 * draw at the start of EmitText has a known value. Colour stays off and pauseLines stays 0, so the
 * output holds text, blanks and line ends alone.
 */
#include "screen/emit_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen_test_world.h"

namespace vorbix {
namespace {

TEST(MarginTest, IsLeftSpacingSpacesAtMost80) {
  struct Case {
    uint8_t leftSpacing;
    std::size_t size;
  } cases[] = {{0, 0}, {5, 5}, {80, 80}, {100, 80}, {255, 80}};
  for (const Case& c : cases) {
    LayoutState layout;
    SetMargin(layout, c.leftSpacing);
    EXPECT_EQ(layout.margin.view(), std::string(c.size, ' ')) << int(c.leftSpacing);
  }
}

// The fixture is itself a ScreenTestWorld, so a test can change settings or random directly and
// the screen, which holds references to them, sees the change at its next call.
class EmitTextTest : public ::testing::Test, public ScreenTestWorld {
 protected:
  void Emit(const std::string& text, bool sentenceStart = false) {
    EmitText(screen, sentenceStart, Text(text));
  }
  LayoutState& layout = screen.layout;
};

// One text emitted with line length 60 at a column: the bytes and the column after it.
struct LayoutCase {
  uint8_t column;
  std::string text;
  std::string output;
  uint8_t columnAfter;
};

void ExpectLayouts(const std::vector<LayoutCase>& cases) {
  for (const LayoutCase& c : cases) {
    ScreenTestWorld world;
    world.screen.layout.lineLength = 60;
    world.screen.layout.column = c.column;
    EmitText(world.screen, false, Text(c.text));
    EXPECT_EQ(world.console.output, c.output) << '"' << c.text << '"';
    EXPECT_EQ(world.screen.layout.column, c.columnAfter) << '"' << c.text << '"';
  }
}

// A chunk fits while its length is at most lineLength - column - 1. At column 54 that is 60 - 54 -
// 1 = 5, so five letters stay; at column 55 it is 4, so they wrap. A break sets column to 1, and
// the five letters and the trailing space then make it 7.
TEST(EmitTextLayoutTest, BreaksTheLineBeforeAChunkThatWouldReachTheLineLength) {
  ExpectLayouts({
      {54, "abcde", "abcde ", 60},
      {55, "abcde", "\r\nabcde ", 7},
      {0, std::string(59, 'x'), std::string(59, 'x') + " ", 60},
      {0, std::string(60, 'x'), "\r\n" + std::string(60, 'x') + " ", 62},
      // A chunk longer than the line is written whole; the next one breaks again.
      {5, std::string(70, 'y') + " zz", "\r\n" + std::string(70, 'y') + "\r\nzz ", 5},
      // An empty text makes no line-break test.
      {70, "", " ", 71},
  });
}

// A chunk runs up to the next space after its first character, so "ab  cd" becomes "ab", " " and "
// cd". From column 10 the count is 10 + 2 + 1 + 3, plus 1 for the trailing space, which gives 17.
TEST(EmitTextLayoutTest, CutsAtSpacesAndWritesOneTrailingSpace) {
  ExpectLayouts({
      {10, "abcde ", "abcde ", 16},   // the final space is not doubled
      {10, "ab  cd", "ab  cd ", 17},  // a lone space between two chunks stays
      {10, "ab  ", "ab  ", 14},       // only the very last space goes
      {10, " ", "  ", 12},            // a text of one space is its own first chunk
      {1, " abc", "abc ", 6},         // a space opening the line is left out but counted
      {0, "A cat", "A cat ", 6},      // the space after column 0 separates the words
      {0, "I saw it", "I saw it ", 9},
  });
}

// " sat" just fits at column 5, as 10 - 5 - 1 = 4, and moves column to 9, so " on" wraps. Column
// restarts at 1 without counting the margin; " on" makes it 4, " mats" 9 and the trailing space
// 10. The left-out space is counted.
TEST_F(EmitTextTest, LeavesOutTheSpaceOfAWrappedChunkAndWritesTheMargin) {
  layout.lineLength = 10;
  SetMargin(layout, 2);
  Emit("A cat sat on mats");
  EXPECT_EQ(console.output, "A cat sat\r\n  on mats ");
  EXPECT_EQ(layout.column, 10);
  EXPECT_EQ(layout.lineCount, 1);
}

// Only the very first character of the text can change, so " and" after a comma keeps its small
// letter.
TEST_F(EmitTextTest, CapitalisesAfterSentencePunctuationOnly) {
  struct Case {
    char lastChar;
    std::string text;
    std::string output;
  } cases[] = {
      {',', "and", "And "},         {'!', "and", "And "},     {'-', "and", "And "},
      {'.', "and", "And "},         {':', "and", "And "},     {';', "and", "And "},
      {'?', "and", "And "},         {'x', "and", "and "},     {'\'', "and", "and "},
      {',', "9 lives", "9 lives "}, {',', "zebra", "Zebra "}, {',', "Zebra", "Zebra "},
      {',', " and", " and "},
  };
  for (const Case& c : cases) {
    ScreenTestWorld world;
    world.screen.layout.column = 10;
    world.screen.layout.lastChar = c.lastChar;
    EmitText(world.screen, false, Text(c.text));
    EXPECT_EQ(world.console.output, c.output) << c.lastChar << c.text;
  }
}

// The final space of "cats, " is never a chunk and the added trailing space does not touch
// lastChar, so the comma is still remembered when "and dogs." arrives.
TEST_F(EmitTextTest, RemembersTheLastCharacterOtherThanASpace) {
  layout.lastChar = 'x';
  Emit("cats, ");
  Emit("and dogs.");
  Emit("so");
  EXPECT_EQ(console.output, "cats, And dogs. So ");
  EXPECT_EQ(layout.lastChar, 'o');
}

TEST_F(EmitTextTest, DrawsOnceForEveryTextWithoutBreaksWhenParagraphsAreOff) {
  struct Case {
    bool streamMode;
    uint16_t paragraphLength;
  } cases[] = {{true, 0}, {true, 1}, {false, 2}};
  for (const Case& c : cases) {
    ScreenTestWorld world;
    world.settings.streamMode = c.streamMode;
    world.settings.paragraphLength = c.paragraphLength;
    // Forty words of five columns each, counting the space, reach column 210 at most, so no line
    // wraps and a line feed could come only from a paragraph break.
    world.screen.layout.lineLength = 255;
    world.screen.layout.column = 10;
    world.random.seed = 1234;
    // A second source with the same seed, drawn once per text, ends on the same seed only if
    // EmitText draws exactly once too, even when the result goes unused.
    RandomSource expected;
    expected.seed = 1234;
    for (int i = 0; i < 40; ++i) {
      EmitText(world.screen, true, "Word");
      expected.Random(c.paragraphLength);
    }
    EXPECT_EQ(world.console.output.find('\n'), std::string::npos) << c.paragraphLength;
    EXPECT_EQ(world.random.seed, expected.seed) << c.paragraphLength;
  }
}

// Each row after the first fails just one of the conditions: the draw, sentenceStart, streamMode,
// then the column.
TEST_F(EmitTextTest, StartsAParagraphOnlyForAStreamSentenceAwayFromColumnOne) {
  struct Case {
    bool streamMode;
    bool sentenceStart;
    uint8_t column;
    uint16_t draw;
    bool breaks;
  } cases[] = {
      {true, true, 20, 1, true},   {true, true, 20, 0, false}, {true, false, 20, 1, false},
      {false, true, 20, 1, false}, {true, true, 1, 1, false},
  };
  for (const Case& c : cases) {
    ScreenTestWorld world;
    world.settings.streamMode = c.streamMode;
    world.settings.paragraphLength = 2;
    world.random.seed = SeedDrawing(2, c.draw);
    world.screen.layout.column = c.column;
    // A count other than 0 keeps the opening indent of a stream out of the expected bytes.
    world.screen.layout.lineCount = 5;
    SetMargin(world.screen.layout, 1);
    EmitText(world.screen, c.sentenceStart, "Go");
    // The three blanks are the margin of one and the indent of two.
    std::string expected = c.breaks ? "\r\n\r\n   Go " : "Go ";
    EXPECT_EQ(world.console.output, expected) << c.column << c.draw;
    EXPECT_EQ(world.screen.layout.lineCount, c.breaks ? 7 : 5);
  }
}

TEST_F(EmitTextTest, OpensAStreamWithAnIndentUnlessItsFirstTextStartsAParagraph) {
  settings.streamMode = true;
  settings.paragraphLength = 2;
  SetMargin(layout, 1);

  random.seed = SeedDrawing(2, 0);
  Emit("One", true);
  EXPECT_EQ(console.output, "   One ");
  EXPECT_TRUE(layout.firstIndentDone);

  // Only the settings are copied, not the layout, so this world has no margin and its indent is
  // two blanks.
  ScreenTestWorld paragraphFirst;
  paragraphFirst.settings = settings;
  paragraphFirst.random.seed = SeedDrawing(2, 1);
  EmitText(paragraphFirst.screen, true, "One");
  EXPECT_EQ(paragraphFirst.console.output, "\r\n\r\n  One ");
  EXPECT_EQ(paragraphFirst.screen.layout.lineCount, 2);
  EXPECT_EQ(paragraphFirst.screen.layout.column, 7);
  // The paragraph break has already raised lineCount to 2, so the opening indent no longer applies
  // to the second text and firstIndentDone stays false.
  paragraphFirst.random.seed = SeedDrawing(2, 0);
  EmitText(paragraphFirst.screen, true, "Two");
  EXPECT_EQ(paragraphFirst.console.output, "\r\n\r\n  One Two ");
  EXPECT_FALSE(paragraphFirst.screen.layout.firstIndentDone);
}

TEST_F(EmitTextTest, AngleModeSwingsTheLineLengthBetweenAngleMaxAnd31) {
  settings.angleMode = true;
  layout.lineLength = 75;
  layout.angleMax = 75;
  std::vector<int> expected;
  for (int length = 74; length >= 31; --length) expected.push_back(length);
  // 31 comes twice: the step from 31 goes down to 30, turns, and grows back to 31 within the same
  // call. The upper end has no such repeat, since 75 is reached by growing and the next step gives
  // 74.
  expected.push_back(31);
  for (int length = 32; length <= 75; ++length) expected.push_back(length);
  expected.push_back(74);
  expected.push_back(73);

  std::vector<int> lengths;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // A single chunk of 80 exceeds every line length up to 75, so it wraps once and takes one
    // angle step.
    Emit(std::string(80, 'w'));  // one line break each
    lengths.push_back(layout.lineLength);
  }
  EXPECT_EQ(lengths, expected);
  EXPECT_EQ(layout.lineCount, expected.size());
}

// Only a break made before a chunk takes an angle step. "Go" fits after the indent, so both line
// breaks here belong to the paragraph.
TEST_F(EmitTextTest, ParagraphBreaksTakeNoAngleStep) {
  settings.angleMode = true;
  settings.streamMode = true;
  settings.paragraphLength = 2;
  layout.lineLength = 75;
  layout.angleMax = 75;
  layout.column = 20;
  random.seed = SeedDrawing(2, 1);
  Emit("Go", true);
  EXPECT_EQ(layout.lineCount, 2);
  EXPECT_EQ(layout.lineLength, 75);
}

}  // namespace
}  // namespace vorbix
