/*
 * Checks ParseWeight with a table of texts, the refused ones expecting 0.
 */
#include "picker/parse_weight.h"

#include <gtest/gtest.h>

namespace vorbix {
namespace {

// The decimal limits are symmetric: 2147483647 is read with either sign, and one more gives 0.
// Hexadecimal digits may fill all 32 bits, so "$FFFFFFFF" is -1. Blanks may lead but not follow.
TEST(ParseWeightTest, ReadsTheWholeTextOrGivesZero) {
  struct Case {
    const char* text;
    int32_t weight;
  } cases[] = {
      {"3", 3},
      {"  +12", 12},
      {"-2", -2},
      {"$10", 16},
      {"-$1f", -31},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483647", -2147483647},
      {"x7", 0},
      {"7x", 0},
      {"7 ", 0},
      {"1-2", 0},
      {"\t7", 0},
      {"2147483648", 0},
      {"-2147483648", 0},
      {"$100000000", 0},
      {"", 0},
      {"-", 0},
      {"$", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWeight(c.text), c.weight) << c.text;
}

}  // namespace
}  // namespace vorbix
