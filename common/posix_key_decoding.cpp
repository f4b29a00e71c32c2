#include "common/posix_key_decoding.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace vorbix {
namespace {

constexpr int kSequenceWaitMs = 50;
constexpr int kLongestSequence = 32;

// A byte that arrives within the wait, or none.
std::optional<char> ReadByteWithin(int fd, int waitMs) {
  pollfd ready = {fd, POLLIN, 0};
  int n;
  do {
    n = poll(&ready, 1, waitMs);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return std::nullopt;
  return ReadByte(fd);
}

// Consumes what follows the introducer of an escape sequence: for "[" parameters and
// intermediates up to the final byte (and a second "[" as some consoles send for function
// keys), for "O" one byte.
void SkipSequenceRest(int fd, char introducer) {
  if (introducer == 'O') {
    ReadByteWithin(fd, kSequenceWaitMs);
    return;
  }
  for (int i = 0; i < kLongestSequence; ++i) {
    std::optional<char> c = ReadByteWithin(fd, kSequenceWaitMs);
    if (!c) return;
    if (i == 0 && *c == '[') continue;
    if (*c >= 0x40 && *c <= 0x7E) return;
  }
}

}  // namespace

std::optional<char> ReadByte(int fd) {
  char c = 0;
  for (;;) {
    ssize_t n = read(fd, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

char KeyAfterEscape(int fd, std::optional<char>& pending) {
  std::optional<char> next = ReadByteWithin(fd, kSequenceWaitMs);
  if (!next) return kEscapeKey;
  if (*next != '[' && *next != 'O') {
    pending = next;
    return kEscapeKey;
  }
  SkipSequenceRest(fd, *next);
  return 0;
}

}  // namespace vorbix
