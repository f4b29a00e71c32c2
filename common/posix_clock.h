#pragma once

#include <cstdint>

#include "common/clock.h"

namespace vorbix {

// The real local time of day.
class PosixClock final : public Clock {
 public:
  uint32_t ReadHundredths() override;

 private:
  // Seconds to add to the epoch time to reach local time, and until when that holds.
  int64_t localOffset_ = 0;
  int64_t offsetValidUntil_ = 0;
};

}  // namespace vorbix
