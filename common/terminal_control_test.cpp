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
      // Intermediate bytes belong to the sequence; the byte after them ends it, whatever it is.
      {"soft\x1b[!preset", "softreset"},
      {"shape\x1b[2 qcursor", "shapecursor"},
      {"mixed\x1b[1;2$ ~end", "mixedend"},
      {"not colour\x1b[1 m", "not colour"},
      {"final\x1b[5\x07"
       "bel",
       "finalbel"},
      // An operating system command ends at BEL, at ESC \, also after another ESC.
      {"a\x1b]0;t\x07"
       "b\x1b]0;t\x1b\\c\x1b]0;t\x1b\x1b\\d",
       "abcd"},
      // The UTF-8 form of C1 controls goes; the single bytes 0x80 to 0x9F are letters.
      {"csi\xc2\x9b"
       "31m osc\xc2\x9d"
       "0;t st\xc2\x9c nel\xc2\x85 pad\xc2\x80",
       "csi31m osc0;t st nel pad"},
      {"single \x9b\x9d\x80\x9f kept", "single \x9b\x9d\x80\x9f kept"},
      {"letters \xc2\xa0\xc2\xe9\xc2\xc2\x9b\xc2", "letters \xc2\xa0\xc2\xe9\xc2\xc2"},
      {"lead\xc2\x1b[6nthen \xc2\x01", "lead\xc2then \xc2"},
  };
  EXPECT_FALSE(
      HasControlBytes("plain \xe9\t\b\x03"
                      "1"));
  EXPECT_FALSE(HasControlBytes("degree \xc2\xb0 and \x9b alone \xc2"));
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutTerminalControl(c.line), c.kept) << c.line;
    // The quick test may only err on the side of cleaning.
    EXPECT_TRUE(c.line == c.kept || HasControlBytes(c.line)) << c.line;
  }
}

}  // namespace
}  // namespace vorbix
