#include "common/posix_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/status_line.h"

namespace vorbix {
namespace {

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

PosixConsole::PosixConsole() { buffer_.reserve(kBufferSize); }

PosixConsole::~PosixConsole() { Flush(); }

void PosixConsole::Write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  buffer_.append(bytes);
}

void PosixConsole::Flush() {
  if (buffer_.empty()) return;
  bool ok = WriteAllTo(STDOUT_FILENO, buffer_);
  int error = errno;
  buffer_.clear();
  if (ok) return;
  if (error == EPIPE) _exit(141);  // the reader has gone: end quietly
  std::fprintf(stderr, "vorbix: cannot write to standard output: %s\n", std::strerror(error));
  _exit(1);
}

char PosixConsole::ReadKey() {
  Flush();
  char c = 0;
  for (;;) {
    ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return 'Q';
  }
}

void PosixConsole::WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) return;
  int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return;
  Flush();
  WriteAllTo(tty, StatusLineSequence(column, row, text, attribute));
  close(tty);
}

void PosixConsole::WriteErrorLine(std::string_view line) {
  Flush();
  std::string out(line);
  out += '\n';
  WriteAllTo(STDERR_FILENO, out);
}

}  // namespace vorbix
