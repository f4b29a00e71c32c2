/*
 * Packs a time of day, counted in hundredths of a second, into the seed and remembers the reading.
 */
#include "common/random_source.h"

namespace vorbix {

void RandomSource::Randomize(Clock& clock) {
  SeedFrom(clock.ReadHundredths());
}

void RandomSource::RandomizeInANewHundredth(Clock& clock) {
  uint32_t v = clock.ReadHundredths();
  // Before the first seeding lastReading_ is empty and equals no reading, so the seed is set.
  if (v != lastReading_) SeedFrom(v);
}

void RandomSource::SeedFrom(uint32_t v) {
  lastReading_ = v;
  uint32_t hour = v / 360000, minute = v / 6000 % 60, second = v / 100 % 60, hundredth = v % 100;
  // At 13:05:09.42 v is 4710942, which gives 256 * 9 + 42 = 2346 above 256 * 13 + 5 = 3333.
  seed = ((256 * second + hundredth) << 16) | (256 * hour + minute);
}

}  // namespace vorbix
