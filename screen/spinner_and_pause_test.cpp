/*
 * Reaches AfterLineBreak through EmitText, so the tests also cover how the line count is raised
 * and when pending text is written. Queued keys answer the pauses, and the fake console records
 * status line writes and key reads.
 */
#include "screen/spinner_and_pause.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/emit_text.h"
#include "screen/screen_test_world.h"

namespace vorbix {
namespace {

// Each text of 80 letters makes exactly one line break.
void BreakLines(Screen& screen, int count) {
  // 80 letters exceed the default line length of 75, and as one chunk they can wrap only once.
  for (int i = 0; i < count; ++i) EmitText(screen, false, Text(std::string(80, 'w')));
}

// The 7 and 25 breaks make 32, so the spinner turns at 8, 16, 24 and 32. It advances before it is
// shown, so a start at the backslash shows the bar first.
TEST(AfterLineBreakTest, TurnsTheSpinnerOnEveryEighthLineStartingAtTheBar) {
  ScreenTestWorld world;
  world.screen.layout.spinnerChar = '\\';
  BreakLines(world.screen, 7);
  EXPECT_TRUE(world.console.statusWrites.empty());
  BreakLines(world.screen, 25);
  ASSERT_EQ(world.console.statusWrites.size(), 4u);
  const char spinner[] = {'|', '/', '-', '\\'};
  for (int i = 0; i < 4; ++i) {
    const FakeConsole::StatusWrite& write = world.console.statusWrites[i];
    EXPECT_EQ(write.text, std::string("Banner ") + spinner[i]);
    EXPECT_EQ(write.column, 0);
    EXPECT_EQ(write.row, 0);
    EXPECT_EQ(write.attribute, 0x1E);
  }
}

// The space lets the first pause go on at count 1, and the key under test answers the second at
// count 2. An ending key replaces that 2 with the default maxLines of 20.
TEST(AfterLineBreakTest, PausesEveryPauseLinesAndEndsTheCountOnEscapeOrQ) {
  struct Case {
    char key;
    uint16_t lineCountAfter;
  } cases[] = {{27, 20}, {'Q', 20}, {'q', 20}, {' ', 2}, {'x', 2}, {0, 2}};
  for (const Case& c : cases) {
    ScreenTestWorld world;
    world.settings.pauseLines = 1;
    world.console.keys = {' ', c.key};
    BreakLines(world.screen, 2);
    EXPECT_EQ(world.console.keyReads, 2) << int(c.key);
    EXPECT_EQ(world.screen.layout.lineCount, c.lineCountAfter) << int(c.key);
  }
}

TEST(AfterLineBreakTest, ReadsNoKeyBetweenPauses) {
  ScreenTestWorld world;
  world.settings.pauseLines = 3;
  world.console.keys = {'q'};
  BreakLines(world.screen, 2);
  EXPECT_EQ(world.console.keyReads, 0);
  EXPECT_EQ(world.console.output.find("[Pause-"), std::string::npos);
  BreakLines(world.screen, 1);
  EXPECT_EQ(world.console.keyReads, 1);
  EXPECT_EQ(world.screen.layout.lineCount, 20);
}

// "aaaa" leaves 10 - 4 - 1 = 5 columns, too few for the seven of " bbbbbb". The line and its end
// are flushed before the prompt, and the margin is added only after the pause returns.
TEST(AfterLineBreakTest, PausesBeforeTheMarginOfTheNewLine) {
  ScreenTestWorld world;
  world.settings.pauseLines = 1;
  world.console.keys = {' '};
  world.screen.layout.margin = ">";
  world.screen.layout.lineLength = 10;
  EmitText(world.screen, false, "aaaa bbbbbb");
  std::string erase;
  for (int i = 0; i < 31; ++i) erase += "\b \b";
  EXPECT_EQ(world.console.output, "aaaa\r\n[Pause- Space=Continue, Q=Quit]" + erase + ">bbbbbb ");
}

}  // namespace
}  // namespace vorbix
