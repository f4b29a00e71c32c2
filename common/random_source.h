#pragma once

#include <cstdint>
#include <optional>

#include "common/clock.h"

namespace vorbix {

// The 32-bit linear congruential generator behind every random choice.
class RandomSource {
 public:
  // One generator step; returns (seed >> 16) mod n, or 0 for n = 0.
  uint16_t Random(uint16_t n) {
    seed = seed * 134775813u + 1u;
    return n == 0 ? 0 : static_cast<uint16_t>((seed >> 16) % n);
  }

  // Sets the seed from one reading of the time of day: 256 * hour + minute in the low
  // half, 256 * second + hundredths in the high half.
  void Randomize(Clock& clock);

  // Randomize, except that a reading equal to the one the previous Randomize used leaves the
  // seed as it is. A batch of quotes runs within a few hundredths, and re-seeding to the same
  // value would repeat the same template and first words.
  void RandomizeInANewHundredth(Clock& clock);

  uint32_t seed = 0;

 private:
  void SeedFrom(uint32_t hundredths);

  std::optional<uint32_t> lastReading_;
};

}  // namespace vorbix
