/*
 * Checks the bytes, the status line and the key of one pause, with colour on and off. Keys are
 * queued beforehand in the fake console, which also counts the reads.
 */
#include "screen/pause_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/colour.h"
#include "screen/screen_test_world.h"

namespace vorbix {
namespace {

TEST(PausePromptTest, ShowsThePromptInItsColourThenWaitsAndErasesIt) {
  ScreenTestWorld world;
  world.settings.ansiEnabled = true;
  // A colour other than the prompt's shows that the earlier one returns; its own code is cleared
  // from the output.
  SetColour(world.screen, 2);
  world.console.output.clear();
  world.console.keys = {'k'};

  EXPECT_EQ(PausePrompt(world.screen, "Status text", 0x1F), 'k');

  std::string erase;
  // One erasing step for each of the prompt's 31 characters.
  for (int i = 0; i < 31; ++i) erase += "\b \b";
  EXPECT_EQ(world.console.output,
            "\x1b[00;35m[Pause- Space=Continue, Q=Quit]\x1b[00;01;33m" + erase);
  EXPECT_EQ(world.screen.currentColour, 2);
  ASSERT_EQ(world.console.statusWrites.size(), 1u);
  EXPECT_EQ(world.console.statusWrites[0].text, "Status text");
  EXPECT_EQ(world.console.statusWrites[0].attribute, 0x1F);
  EXPECT_EQ(world.console.keyReads, 1);
}

TEST(PausePromptTest, WritesNoColourCodesWhenColourIsOff) {
  ScreenTestWorld world;
  world.screen.currentColour = 5;
  world.console.keys = {' '};
  PausePrompt(world.screen, "Banner", 0x1F);
  EXPECT_EQ(world.console.output.substr(0, 31), kPausePromptText);
  // The prompt and its erasure account for every byte, leaving no room for a colour code.
  EXPECT_EQ(world.console.output.size(), 31u + 31u * 3u);
  EXPECT_EQ(world.screen.currentColour, 5);
}

}  // namespace
}  // namespace vorbix
