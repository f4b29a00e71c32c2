#include "lexicon/seed_stirring.h"

#include <gtest/gtest.h>

#include "lexicon/lexicon_test_world.h"
#include "lexicon/word_draw.h"

namespace vorbix {
namespace {

constexpr uint32_t At(uint32_t h, uint32_t m, uint32_t s, uint32_t c) {
  return ((h * 60 + m) * 60 + s) * 100 + c;
}

TEST(SeedStirringTest, RotateRight16RotatesByCountPlusOne) {
  EXPECT_EQ(RotateRight16(0x0001, 0), 0x8000);
  EXPECT_EQ(RotateRight16(0x1234, 15), 0x1234);
  EXPECT_EQ(RotateRight16(0x1234, 3), 0x4123);
  EXPECT_EQ(RotateRight16(0x8001, 1), 0x6000);
}

TEST(SeedStirringTest, ClockHundredthsRepeatsEvery65536) {
  ScriptedClock clock(At(0, 10, 55, 36));
  EXPECT_EQ(ClockHundredths(clock), 0u);
  EXPECT_EQ(ClockHundredths(clock), 1u);
  ScriptedClock evening(At(23, 59, 59, 99));
  EXPECT_EQ(ClockHundredths(evening), At(23, 59, 59, 99) % 65536);
}

TEST(SeedStirringTest, NoShuffleLeavesEverythingUntouched) {
  LexiconTestWorld world(1234);
  world.settings.noShuffle = true;
  world.random.seed = 0xDEADBEEF;
  world.draws.shuffleMix = 99;
  world.draws.shuffleCounter = 5;
  ShuffleSeed(world.draws);
  EXPECT_EQ(world.random.seed, 0xDEADBEEFu);
  EXPECT_EQ(world.draws.shuffleMix, 99u);
  EXPECT_EQ(world.draws.shuffleCounter, 5);
  EXPECT_EQ(world.clock.ReadHundredths(), 1234u) << "no clock reading";
}

// The step before the shuffle's closing Random(5): one generator step back.
uint32_t OneStepBack(uint32_t seed) {
  constexpr uint32_t kInverse = 3645876429u;  // 134775813 * kInverse == 1 modulo 2^32
  static_assert(134775813u * kInverse == 1u);
  return (seed - 1u) * kInverse;
}

TEST(SeedStirringTest, TheShuffledSeedIsBelow65536BeforeItsLastDraw) {
  LexiconTestWorld world(500);
  world.random.seed = 0xFFFFFFFF;
  int checked = 0;
  for (int run = 0; run < 400; ++run) {
    ShuffleSeed(world.draws);
    // When the closing draw is not 0 nothing is added after it, so one step back is the
    // seed at the end of the rotation.
    if ((world.random.seed >> 16) % 5 != 0) {
      EXPECT_LT(OneStepBack(world.random.seed), 65536u) << "run " << run;
      ++checked;
    }
    EXPECT_LT(world.draws.shuffleMix, 65536u);
  }
  EXPECT_GT(checked, 200);
  EXPECT_EQ(world.draws.shuffleCounter, 400);
}

// Values worked out by hand from the formulas for a clock started at 13:45:07.89: the
// start, the options stage with three shuffles, the mixing after a quote and one draw.
TEST(SeedStirringTest, AFixedSequenceUnderTheScriptedClock) {
  LexiconTestWorld world(At(13, 45, 7, 89));
  SeedAtStart(world.draws);
  EXPECT_EQ(world.random.seed, 27979u);
  EXPECT_EQ(world.draws.shuffleCounter, 1);
  EXPECT_EQ(world.draws.shuffleMix, 27376u);

  SeedAfterOptions(world.draws, 3);
  EXPECT_EQ(world.random.seed, 3955090524u);
  EXPECT_EQ(world.draws.shuffleCounter, 4);
  EXPECT_EQ(world.draws.shuffleMix, 59220u);

  MixClockIntoSeed(world.draws);
  EXPECT_EQ(world.random.seed, 2207655143u);

  world.Fill(NOUN, {"ant", "bee", "cow"});
  EXPECT_EQ(DrawWord(world.draws, NOUN, 3).view(), "cow");
  EXPECT_EQ(world.random.seed, 848901781u);
  EXPECT_EQ(world.clock.ReadHundredths(), 4950803u) << "readings made";
}

TEST(SeedStirringTest, NegativeShuffleCountsShuffleNothing) {
  for (int16_t count : {int16_t{0}, int16_t{-3}, static_cast<int16_t>(40000)}) {
    LexiconTestWorld world(9);
    SeedAfterOptions(world.draws, count);
    EXPECT_EQ(world.draws.shuffleCounter, 0) << count;
  }
}

}  // namespace
}  // namespace vorbix
