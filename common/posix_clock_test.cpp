/*
 * Checks that the real clock's reading stays below one day's hundredths.
 */
#include "common/posix_clock.h"

#include <gtest/gtest.h>

namespace vorbix {
namespace {

TEST(PosixClockTest, GivesATimeOfDay) {
  PosixClock clock;
  EXPECT_LT(clock.ReadHundredths(), kHundredthsPerDay);
}

}  // namespace
}  // namespace vorbix
