/*
 * Pushes bytes through write until none are left, riding out interruptions and a full non-blocking
 * descriptor, and turns a write error the caller passes on into the end of the process.
 */
#include "common/posix_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "common/signal_cleanup.h"

namespace vorbix {
namespace {

const char* ProgramName() {
#ifdef __GLIBC__
  return program_invocation_short_name;
#else
  return "vorbix";
#endif
}

}  // namespace

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready = {fd, POLLOUT, 0};
      poll(&ready, 1, -1);
      continue;
    }
    if (n <= 0) return false;
    // A write may take only part: after 3 of 10 bytes the next round offers the remaining 7.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void EndOnWriteError(int error, int errorFd) {
  RunSignalCleanup();
  if (error == EPIPE) {
    // The reader has gone: end the way a pipeline expects, by the signal it would send.
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    // Reached only if the signal did not end the process, for example because it is blocked; 141
    // is 128 + 13, the status shells show for SIGPIPE.
    _exit(141);
  }
  std::string line = std::string(ProgramName()) +
                     ": cannot write to standard output: " + std::strerror(error) + "\n";
  WriteAllTo(errorFd, line);
  _exit(1);
}

}  // namespace vorbix
