#include "common/posix_clock.h"

#include <time.h>

namespace vorbix {
namespace {

// The local offset can only change at an hour boundary (time-zone rules change on whole
// or half hours), so it is looked up again at most every quarter of an hour.
constexpr int64_t kOffsetRefreshSeconds = 900;

}  // namespace

uint32_t PosixClock::ReadHundredths() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  int64_t seconds = now.tv_sec;
  if (seconds >= offsetValidUntil_ || seconds < offsetValidUntil_ - 2 * kOffsetRefreshSeconds) {
    time_t t = static_cast<time_t>(seconds);
    tm local{};
    localtime_r(&t, &local);
    localOffset_ = local.tm_gmtoff;
    offsetValidUntil_ = seconds - seconds % kOffsetRefreshSeconds + kOffsetRefreshSeconds;
  }
  int64_t localSeconds = seconds + localOffset_;
  int64_t ofDay = ((localSeconds % 86400) + 86400) % 86400;
  return static_cast<uint32_t>(ofDay * 100 + now.tv_nsec / 10'000'000);
}

}  // namespace vorbix
