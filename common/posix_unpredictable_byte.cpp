#include "common/posix_unpredictable_byte.h"

#include <sys/random.h>
#include <time.h>
#include <unistd.h>

namespace vorbix {

PosixUnpredictableByte::PosixUnpredictableByte() : state_(0) {
  if (getrandom(&state_, sizeof state_, 0) != static_cast<ssize_t>(sizeof state_)) {
    // No random source: the time and process number still differ between runs.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    state_ = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 20) ^
             (static_cast<uint64_t>(getpid()) << 40);
  }
}

uint8_t PosixUnpredictableByte::Next(uint16_t, uint16_t) {
  // splitmix64: tiny, fast and well mixed; cryptographic strength is not needed here.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint8_t>((z ^ (z >> 31)) >> 56);
}

}  // namespace vorbix
