/*
 * Keeps the seed of the random source moving by folding clock readings, tick values and earlier
 * draws into it. ShuffleSeed does the main work: shuffleCounter picks a formula for the seed, four
 * draws feed shuffleMix and the unpredictable byte, and a rotation cuts the seed to 16 bits. Clock
 * readings and draws follow a fixed order, and changing their number or order changes the results
 * that follow.
 */
#include "lexicon/seed_stirring.h"

namespace vorbix {
namespace {

uint32_t Square(uint32_t x) {
  return x * x;
}

// The seed's low half rotated by the tick byte's high nibble plus one.
uint32_t RotatedByTicks(DrawContext& draws) {
  uint8_t ticks = ReadTickByte(draws.clock);
  // ticks / 16 is 0 to 15: a tick byte of 0x3A gives 3, which rotates by 4 positions.
  return RotateRight16(static_cast<uint16_t>(draws.random.seed), static_cast<uint8_t>(ticks / 16));
}

// The seed formula of the shuffle slot; each reads the clock as often as it names T.
uint32_t SlotFormula(DrawContext& draws, uint32_t s, uint32_t x) {
  Clock& clock = draws.clock;
  // Slots 0, 1 and 7 take the default: the seed stays as it is and the clock is not read.
  switch (draws.shuffleCounter % 8) {
    case 2: {
      // Named variables fix which reading comes first; C++ leaves the order of calls within a sum
      // open.
      uint32_t t1 = ClockHundredths(clock), t2 = ClockHundredths(clock);
      return Square(t1 + s) + Square(s) + t2 + s;
    }
    case 3: {
      uint32_t t1 = ClockHundredths(clock), t2 = ClockHundredths(clock);
      return Square(t1 + s) + Square(x) + t2 + s;
    }
    case 4:
      return Square(s) + ClockHundredths(clock) + s + x;
    case 5:
      return Square(s + x) + Square(s) + ClockHundredths(clock) + s;
    case 6: {
      uint32_t t1 = ClockHundredths(clock), t2 = ClockHundredths(clock);
      return Square(t1 + x) + Square(s) + t2 + s;
    }
    default:
      return s;
  }
}

}  // namespace

uint32_t ClockHundredths(Clock& clock) {
  return clock.ReadHundredths() & 0xFFFFu;
}

uint16_t RotateRight16(uint16_t value, uint8_t count) {
  // For 0x1234 and count 3 this is 4 positions: 0x0123 joined with 0x4000 gives 0x4123. Count 15
  // wraps to 0 and returns the value unchanged.
  unsigned positions = (count + 1u) % 16u;
  return static_cast<uint16_t>((value >> positions) | (value << ((16u - positions) % 16u)));
}

void MixClockIntoSeed(DrawContext& draws) {
  uint32_t s = draws.random.seed;
  uint32_t t1 = ClockHundredths(draws.clock), t2 = ClockHundredths(draws.clock);
  draws.random.seed = Square(t1 + s) + Square(s) + t2 + s;
}

void ShuffleSeed(DrawContext& draws) {
  if (draws.settings.noShuffle) return;
  draws.random.seed = SlotFormula(draws, draws.random.seed, draws.shuffleMix);
  uint32_t r1 = draws.Random(65535), r2 = draws.Random(65535);
  // Kept for the next shuffle, where slots 3 to 6 use it. With r1 = 1 and r2 = 258 the sum 66049
  // wraps to 513.
  draws.shuffleMix = (r1 + r2 * 256u) % 65536u;
  uint16_t r3 = draws.Random(65535), r4 = draws.Random(65535);
  uint8_t m = draws.unpredictable.Next(r3, r4);
  draws.random.seed = (RotatedByTicks(draws) + m) % 65536u;
  if (draws.Random(5) == 0) {
    uint32_t t = ClockHundredths(draws.clock);
    // As 100 leaves 1 when divided by 3, this holds just when t is a multiple of 3.
    if (t * 100u % 3u == 0) draws.random.seed += ReadTickWord(draws.clock);
  }
  // Wraps from 65535 to 0 without breaking the cycle of eight slots.
  ++draws.shuffleCounter;
}

void SeedAtStart(DrawContext& draws) {
  draws.random.Randomize(draws.clock);
  ShuffleSeed(draws);
  draws.random.seed = RotatedByTicks(draws);
}

void SeedAfterOptions(DrawContext& draws, int16_t shuffleCount) {
  uint32_t s = draws.random.seed;
  uint32_t t = ClockHundredths(draws.clock);
  draws.random.seed = Square(s) + t + s;
  draws.random.seed = RotatedByTicks(draws);
  // A count of 0 or less skips the shuffles, but the seed has been squared and rotated already.
  for (int16_t i = 0; i < shuffleCount; ++i) ShuffleSeed(draws);
}

}  // namespace vorbix
