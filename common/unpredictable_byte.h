#pragma once

#include <cstdint>

namespace vorbix {

// The arbitrary byte that the seed shuffle adds, chosen by two draws of the shuffle.
class UnpredictableByteSource {
 public:
  virtual ~UnpredictableByteSource() = default;
  virtual uint8_t Next(uint16_t r3, uint16_t r4) = 0;
};

// A byte computed from the two draws alone, so test runs repeat exactly.
class ScriptedUnpredictableByte final : public UnpredictableByteSource {
 public:
  uint8_t Next(uint16_t r3, uint16_t r4) override {
    uint32_t address = (static_cast<uint32_t>(r3) * 16u + r4) % (1u << 20);
    return static_cast<uint8_t>((address * 2654435761u) >> 24);
  }
};

}  // namespace vorbix
