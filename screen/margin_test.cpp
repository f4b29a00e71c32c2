/*
 * Checks that the margin holds exactly leftSpacing blanks up to 80, and still 80 when 100 or 255
 * are asked for.
 */
#include "screen/margin.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vorbix
