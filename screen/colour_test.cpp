/*
 * Drives SetColour, WriteAnsiCode, WriteText and NewLine against an in-memory console and compares
 * the exact bytes written. The fixtures come from ScreenTestWorld, where colour is off until a
 * test sets ansiEnabled.
 */
#include "screen/colour.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/screen_test_world.h"
#include "screen/write_text.h"

namespace vorbix {
namespace {

// The codes sit in pairs on both sides of a range edge: 150 is blink with 150 - 100 = 50, and 151
// is bold and blink with 151 - 150 = 1.
TEST(ColourTest, WriteAnsiCodeChoosesBoldAndBlinkByRange) {
  struct Case {
    uint8_t code;
    const char* sequence;
  } cases[] = {
      {0, "\x1b[00;0m"},       {50, "\x1b[00;50m"},      {51, "\x1b[00;01;1m"},
      {100, "\x1b[00;01;50m"}, {101, "\x1b[00;05;1m"},   {150, "\x1b[00;05;50m"},
      {151, "\x1b[01;05;1m"},  {255, "\x1b[01;05;105m"},
  };
  for (const Case& c : cases) {
    ScreenTestWorld world;
    WriteAnsiCode(world.screen, c.code);
    EXPECT_EQ(world.console.output, c.sequence) << int(c.code);
  }
}

TEST(ColourTest, SetColourWritesTheCodeOfItsIndexInTheChosenForm) {
  // In index order: index 6 has packed code 181, so its number is 181 - 150 = 31 with bold and
  // blink.
  const char* ansi[] = {"\x1b[00;37m",    "\x1b[00;01;36m", "\x1b[00;01;33m", "\x1b[00;35m",
                        "\x1b[00;01;37m", "\x1b[00;32m",    "\x1b[01;05;31m", "\x1b[00;01;4m"};
  for (uint8_t index = 0; index < 8; ++index) {
    ScreenTestWorld normal, wwiv, off;
    normal.settings.ansiEnabled = true;
    wwiv.settings.ansiEnabled = true;
    wwiv.settings.ansiType = AnsiType::Wwiv;
    // ansiEnabled stays false here, so the Wwiv form must write nothing, yet the index is still
    // recorded.
    off.settings.ansiType = AnsiType::Wwiv;
    SetColour(normal.screen, index);
    SetColour(wwiv.screen, index);
    SetColour(off.screen, index);
    EXPECT_EQ(normal.console.output, ansi[index]);
    EXPECT_EQ(wwiv.console.output, std::string("\x03") + char('0' + index));
    EXPECT_EQ(off.console.output, "");
    EXPECT_EQ(off.screen.currentColour, index);
  }
}

TEST(ColourTest, NewLineResetsTheColourBetweenReturnAndLineFeed) {
  // The Wwiv bytes are split into two literals because the hex escape would otherwise take in the
  // digit 0.
  struct Case {
    bool ansiEnabled;
    AnsiType type;
    const char* bytes;
  } cases[] = {
      {false, AnsiType::Normal, "\r\n"},
      {true, AnsiType::Normal, "\r\x1b[00;37m\n"},
      {true, AnsiType::Wwiv,
       "\r\x03"
       "0\n"},
  };
  for (const Case& c : cases) {
    ScreenTestWorld world;
    world.settings.ansiEnabled = c.ansiEnabled;
    world.settings.ansiType = c.type;
    // Starting from colour 2 makes the reset to 0 visible even when no code is written.
    SetColour(world.screen, 2);
    world.console.output.clear();
    NewLine(world.screen);
    EXPECT_EQ(world.console.output, c.bytes);
    EXPECT_EQ(world.screen.currentColour, 0);
  }
}

TEST(ColourTest, WriteTextCutsAt80AndResetsBeforeEveryLineFeed) {
  ScreenTestWorld world;
  world.settings.ansiEnabled = true;
  WriteText(world.screen, "a\nb\n");
  EXPECT_EQ(world.console.output, "a\x1b[00;37m\nb\x1b[00;37m\n");

  // 81 characters go in and the 80-character parameter drops the z.
  ScreenTestWorld plain;
  WriteText(plain.screen, std::string_view(std::string(79, 'x') + "yz"));
  EXPECT_EQ(plain.console.output, std::string(79, 'x') + "y");
}

}  // namespace
}  // namespace vorbix
