#include "common/terminal_control.h"

#include <gtest/gtest.h>

#include <string>

namespace vorbix {
namespace {

TEST(TerminalControlTest, KeepsTextAndColourAndDropsEveryOtherControl) {
  struct {
    std::string line;
    std::string kept;
  } const cases[] = {
      {"plain words", "plain words"},
      {"", ""},
      {"tab\there, back\bspace, \x03"
       "5wwiv",
       "tab\there, back\bspace, \x03"
       "5wwiv"},
      {"\xe9t\xe9 \xff", "\xe9t\xe9 \xff"},
      {"\x1b[01;33mbold\x1b[0m\x1b[m", "\x1b[01;33mbold\x1b[0m\x1b[m"},
      {"title\x1b]0;evil\x07 set", "title set"},
      {"clip\x1b]52;c;aGk=\x1b\\board", "clipboard"},
      {"ask\x1b[6nback", "askback"},
      {"cursor\x1b[?25lgone \x1b[2J\x1b[1;1H", "cursorgone "},
      {"not colour\x1b[1;?m", "not colour"},
      {"\x1b"
       "cfull reset, \x1b(Bcharset",
       "full reset, Bcharset"},
      {std::string("nul\0bel\x07 del\x7f esc", 17) + "\x1b", "nulbel del esc"},
      {"open\x1b[12;3", "open"},
      {"open string\x1b]2;never closed", "open string"},
  };
  EXPECT_FALSE(
      HasControlBytes("plain \xe9\t\b\x03"
                      "1"));
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutTerminalControl(c.line), c.kept) << c.line;
    // The quick test may only err on the side of cleaning.
    EXPECT_TRUE(c.line == c.kept || HasControlBytes(c.line)) << c.line;
  }
}

}  // namespace
}  // namespace vorbix
