#pragma once

#include <cstdint>

#include "common/unpredictable_byte.h"

namespace vorbix {

// A fresh byte per call from a small generator seeded once from the operating system.
// Without it, runs started in the same hundredth of a second would print the same quotes.
class PosixUnpredictableByte final : public UnpredictableByteSource {
 public:
  PosixUnpredictableByte();
  uint8_t Next(uint16_t r3, uint16_t r4) override;

 private:
  uint64_t state_;
};

}  // namespace vorbix
