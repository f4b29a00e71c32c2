#pragma once

#include <cstdint>

namespace vorbix {

constexpr uint32_t kHundredthsPerDay = 8'640'000;

// The time of day. Every call is one reading; nothing else reads the clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Hundredths of a second since local midnight, 0 to 8,639,999.
  virtual uint32_t ReadHundredths() = 0;
};

// Timer ticks since midnight at 1193182/65536 ticks per second.
constexpr uint32_t TickCountAt(uint32_t hundredths) {
  return static_cast<uint32_t>(static_cast<uint64_t>(hundredths) * 1193182u / 6553600u);
}

// One reading each: the low 8 and low 16 bits of the tick counter.
inline uint8_t ReadTickByte(Clock& clock) {
  return static_cast<uint8_t>(TickCountAt(clock.ReadHundredths()));
}
inline uint16_t ReadTickWord(Clock& clock) {
  return static_cast<uint16_t>(TickCountAt(clock.ReadHundredths()));
}

// A clock for reproducible runs: starts at a given value and moves one hundredth per reading.
class ScriptedClock final : public Clock {
 public:
  explicit ScriptedClock(uint32_t start) : now_(start % kHundredthsPerDay) {}
  uint32_t ReadHundredths() override {
    uint32_t value = now_;
    now_ = (now_ + 1) % kHundredthsPerDay;
    return value;
  }

 private:
  uint32_t now_;
};

// The start value of a scripted clock from its setting text: a decimal number with optional
// blanks and sign, 0 when absent or unreadable, reduced modulo a day.
uint32_t ScriptedClockStart(const char* setting);

}  // namespace vorbix
