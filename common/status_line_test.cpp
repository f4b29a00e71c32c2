/*
 * Compares whole escape sequences, so the order of cursor save, colours, placement, text, reset
 * and restore is checked along with the values.
 */
#include "common/status_line.h"

#include <gtest/gtest.h>

namespace vorbix {
namespace {

TEST(StatusLineTest, PlacesTheTextInTheAttributeColoursAndRestoresTheCursor) {
  // Attribute 0x1E has foreground 14: bit 3 selects base 90 and colour 6 maps to 3, giving 93.
  // Background 1 maps to 4, giving 44.
  struct Case {
    uint8_t column, row;
    const char* text;
    uint8_t attribute;
    const char* sequence;
  } cases[] = {
      {0, 0, "Hi", 0x1E, "\0337\033[0;93;44m\033[1;1HHi\033[0m\0338"},
      {0, 0, "Hi", 0x1F, "\0337\033[0;97;44m\033[1;1HHi\033[0m\0338"},
      {3, 2, "x", 0x07, "\0337\033[0;37;40m\033[3;4Hx\033[0m\0338"},
      {0, 0, "x", 0x70, "\0337\033[0;30;47m\033[1;1Hx\033[0m\0338"},
      {0, 0, "x", 0x8C, "\0337\033[0;91;40;5m\033[1;1Hx\033[0m\0338"},
      {0, 0, "x", 0x63, "\0337\033[0;36;43m\033[1;1Hx\033[0m\0338"},
      // Past column 79 the text goes on at the start of the next row.
      {75, 0, "0123456789", 0x1E, "\0337\033[0;93;44m\033[1;76H01234\033[2;1H56789\033[0m\0338"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatusLineSequence(c.column, c.row, c.text, c.attribute), c.sequence)
        << c.text << " " << int(c.attribute);
  }
}

}  // namespace
}  // namespace vorbix
