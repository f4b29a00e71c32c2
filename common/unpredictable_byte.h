#pragma once

#include <cstdint>

namespace vorbix {

// The arbitrary byte that the seed shuffle adds, chosen by two draws of the shuffle.
class UnpredictableByteSource {
 public:
  virtual ~UnpredictableByteSource() = default;
  virtual uint8_t Next(uint16_t r3, uint16_t r4) = 0;
};

// A fresh byte per call from a small generator seeded once from the operating system.
// Without it, runs started in the same hundredth of a second would print the same quotes.
class SystemUnpredictableByte final : public UnpredictableByteSource {
 public:
  SystemUnpredictableByte();
  uint8_t Next(uint16_t r3, uint16_t r4) override;

 private:
  uint64_t state_;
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
