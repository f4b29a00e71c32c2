/*
 * Tests the tick arithmetic, the scripted clock and its setting, and the random source that is
 * seeded from a clock. Scripted and settable clocks replace the real time, so the seeds and the
 * number of readings can be checked exactly.
 */
#include "common/clock.h"

#include <gtest/gtest.h>

#include "common/random_source.h"

namespace vorbix {
namespace {

TEST(ClockTest, TicksRunAtAboutEighteenPerSecond) {
  EXPECT_EQ(TickCountAt(0), 0u);
  // 100 * 1193182 / 6553600 is 18.2, cut to 18.
  EXPECT_EQ(TickCountAt(100), 18u);
  EXPECT_EQ(TickCountAt(kHundredthsPerDay - 1), 1573042u);
}

TEST(ClockTest, ScriptedClockMovesOneHundredthPerReading) {
  // Starts at the last hundredth of the day, so the second reading has to wrap to 0.
  ScriptedClock clock(kHundredthsPerDay - 1);
  EXPECT_EQ(clock.ReadHundredths(), kHundredthsPerDay - 1);
  EXPECT_EQ(clock.ReadHundredths(), 0u);
  // The third reading is 1, which is 0.18 of a tick and is cut to 0.
  EXPECT_EQ(ReadTickByte(clock), 0u);
}

TEST(ClockTest, ScriptedClockStartFromItsSetting) {
  struct Case {
    const char* setting;
    uint32_t start;
  } cases[] = {
      {nullptr, 0},   {"", 0},
      {"123", 123},   {"  42 ", 42},
      {"+5", 5},      {"-1", 8639999},
      {"8640001", 1}, {"12x", 0},
      {"abc", 0},     {"99999999999999999999", 639999},
  };
  // The twenty nines exceed 64 bits; 639999 is their exact remainder modulo a day, which shows
  // that nothing overflowed on the way.
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptedClockStart(c.setting), c.start) << (c.setting ? c.setting : "(unset)");
  }
}

TEST(RandomSourceTest, LinearCongruentialSteps) {
  RandomSource random;
  random.seed = 12345;
  EXPECT_EQ(random.Random(100), 54);
  EXPECT_EQ(random.Random(100), 63);
  EXPECT_EQ(random.Random(65535), 5225);
  EXPECT_EQ(random.Random(7), 0);
  EXPECT_EQ(random.Random(0), 0);  // a step all the same
  EXPECT_EQ(random.Random(1), 0);
  EXPECT_EQ(random.seed, 1467157059u);
}

TEST(RandomSourceTest, RandomizeTakesOneReading) {
  ScriptedClock clock(((13 * 60 + 45) * 60 + 7) * 100 + 89);  // 13:45:07.89
  RandomSource random;
  random.Randomize(clock);
  // From the high byte down the seed holds second 7, hundredth 89 (0x59), hour 13 (0x0D) and
  // minute 45 (0x2D).
  EXPECT_EQ(random.seed, 0x07590D2Du);
  // The clock started at 4950789, so a next reading of 4950790 proves that Randomize read it once.
  EXPECT_EQ(clock.ReadHundredths(), 4950790u);
}

// A clock that returns what the test sets and counts its readings.
class SetClock final : public Clock {
 public:
  uint32_t ReadHundredths() override {
    ++readings;
    return now;
  }
  uint32_t now = 0;
  int readings = 0;
};

TEST(RandomSourceTest, RandomizeInANewHundredthSeedsOnlyWhenTheReadingMoved) {
  SetClock clock;
  clock.now = ((13 * 60 + 45) * 60 + 7) * 100 + 89;  // 13:45:07.89
  RandomSource random;
  random.RandomizeInANewHundredth(clock);  // no Randomize before: the seed is set
  EXPECT_EQ(random.seed, 0x07590D2Du);

  random.seed = 99;
  random.RandomizeInANewHundredth(clock);  // the same hundredth: the seed stays
  EXPECT_EQ(random.seed, 99u);
  EXPECT_EQ(clock.readings, 2);  // read all the same

  clock.now += 1;
  random.RandomizeInANewHundredth(clock);
  // One hundredth later only the hundredths byte differs, 0x5A for 90.
  EXPECT_EQ(random.seed, 0x075A0D2Du);

  // A plain Randomize counts as the previous one too.
  clock.now += 1;
  random.Randomize(clock);
  random.seed = 7;
  // The clock has not moved since the plain Randomize, so the 7 set by hand must stay.
  random.RandomizeInANewHundredth(clock);
  EXPECT_EQ(random.seed, 7u);
  EXPECT_EQ(clock.readings, 5);
}

}  // namespace
}  // namespace vorbix
