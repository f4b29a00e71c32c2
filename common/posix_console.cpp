#include "common/posix_console.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "common/signal_cleanup.h"
#include "common/status_line.h"

namespace vorbix {
namespace {

constexpr char kEscape = 27;
constexpr int kSequenceWaitMs = 50;
constexpr int kLongestSequence = 32;
constexpr std::string_view kDefaultAttributes = "\033[0m";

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
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

const char* ProgramName() {
#ifdef __GLIBC__
  return program_invocation_short_name;
#else
  return "vorbix";
#endif
}

[[noreturn]] void EndOnWriteError(int error, int errorFd) {
  RunSignalCleanup();
  if (error == EPIPE) {
    // The reader has gone: end the way a pipeline expects, by the signal it would send.
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    _exit(141);
  }
  std::string line = std::string(ProgramName()) +
                     ": cannot write to standard output: " + std::strerror(error) + "\n";
  WriteAllTo(errorFd, line);
  _exit(1);
}

// A signal that ends or stops the program during a key read must leave the terminal as it
// found it. A signal handler reaches only static storage, so the modes live here, set while
// a read is in progress.
volatile sig_atomic_t interruptRestoreArmed = 0;
int interruptRestoreFd = -1;
termios interruptRestoreMode;
termios interruptKeyMode;

void SetDisposition(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void RestoreTerminalAndEnd(int signal) {
  if (interruptRestoreArmed) tcsetattr(interruptRestoreFd, TCSANOW, &interruptRestoreMode);
  RunSignalCleanup();
  SetDisposition(signal, SIG_DFL);
  raise(signal);
}

// Ctrl-Z: the shell gets its terminal back as it was, and the key read goes on in its own
// mode once the program is continued.
void RestoreTerminalAndStop(int signal) {
  int savedErrno = errno;
  if (interruptRestoreArmed) tcsetattr(interruptRestoreFd, TCSANOW, &interruptRestoreMode);
  SetDisposition(signal, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);  // the program stops here until it is continued
  SetDisposition(signal, RestoreTerminalAndStop);
  if (interruptRestoreArmed) tcsetattr(interruptRestoreFd, TCSANOW, &interruptKeyMode);
  errno = savedErrno;
}

struct HandledSignal {
  int signal;
  void (*handler)(int);
};
constexpr HandledSignal kHandledSignals[] = {{SIGINT, RestoreTerminalAndEnd},
                                             {SIGTERM, RestoreTerminalAndEnd},
                                             {SIGHUP, RestoreTerminalAndEnd},
                                             {SIGQUIT, RestoreTerminalAndEnd},
                                             {SIGTSTP, RestoreTerminalAndStop}};

// Puts the terminal into one-key reads without echo for its lifetime; signals keep working,
// and one that ends or stops the program restores the terminal first.
class KeyReadMode {
 public:
  explicit KeyReadMode(int fd) : fd_(fd) {
    if (tcgetattr(fd, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    interruptRestoreFd = fd;
    interruptRestoreMode = saved_;
    interruptKeyMode = raw;
    interruptRestoreArmed = 1;
    InstallHandlers();
    active_ = tcsetattr(fd, TCSANOW, &raw) == 0;
  }
  ~KeyReadMode() {
    if (active_) tcsetattr(fd_, TCSANOW, &saved_);
    interruptRestoreArmed = 0;
    RestoreHandlers();
  }
  KeyReadMode(const KeyReadMode&) = delete;
  KeyReadMode& operator=(const KeyReadMode&) = delete;

 private:
  static constexpr std::size_t kSignalCount = sizeof kHandledSignals / sizeof kHandledSignals[0];

  void InstallHandlers() {
    for (std::size_t i = 0; i < kSignalCount; ++i) {
      sigaction(kHandledSignals[i].signal, nullptr, &previous_[i]);
      // A signal the program was started to ignore stays ignored.
      if (previous_[i].sa_handler == SIG_IGN) continue;
      SetDisposition(kHandledSignals[i].signal, kHandledSignals[i].handler);
    }
    installed_ = true;
  }
  void RestoreHandlers() {
    if (!installed_) return;
    for (std::size_t i = 0; i < kSignalCount; ++i) {
      sigaction(kHandledSignals[i].signal, &previous_[i], nullptr);
    }
  }

  int fd_;
  termios saved_ = {};
  bool active_ = false;
  bool installed_ = false;
  struct sigaction previous_[kSignalCount] = {};
};

std::optional<char> ReadByte(int fd) {
  char c = 0;
  for (;;) {
    ssize_t n = read(fd, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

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

bool TerminalTakesStatusLine(const std::string& terminalType) {
  return !terminalType.empty() && terminalType != "dumb";
}

}  // namespace

ConsoleChannels StandardConsoleChannels() {
  ConsoleChannels channels;
  const char* term = std::getenv("TERM");
  if (term != nullptr) channels.terminalType = term;
  return channels;
}

PosixConsole::PosixConsole() : PosixConsole(StandardConsoleChannels()) {}

PosixConsole::PosixConsole(ConsoleChannels channels)
    : channels_(std::move(channels)), inputIsTerminal_(isatty(channels_.input) == 1) {
  buffer_.reserve(kBufferSize);
}

PosixConsole::~PosixConsole() {
  Flush();
  if (resetAtEnd_) {
    WriteAllTo(channels_.output, kDefaultAttributes);
    WriteOnSignal(channels_.output, "");
  }
  if (statusFd_ >= 0) close(statusFd_);
}

void PosixConsole::Write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  buffer_.append(bytes);
}

void PosixConsole::Flush() {
  if (buffer_.empty()) return;
  bool ok = WriteAllTo(channels_.output, buffer_);
  int error = errno;
  buffer_.clear();
  if (!ok) EndOnWriteError(error, channels_.error);
}

char PosixConsole::ReadKey() {
  Flush();
  if (!inputIsTerminal_) return NextByte().value_or('Q');
  return ReadTerminalKey();
}

std::optional<char> PosixConsole::NextByte() {
  if (!pendingByte_) return ReadByte(channels_.input);
  std::optional<char> byte = pendingByte_;
  pendingByte_.reset();
  return byte;
}

char PosixConsole::ReadTerminalKey() {
  KeyReadMode mode(channels_.input);
  std::optional<char> key = NextByte();
  if (!key) return 'Q';
  if (*key != kEscape) return *key;
  std::optional<char> next = ReadByteWithin(channels_.input, kSequenceWaitMs);
  if (!next) return kEscape;
  if (*next != '[' && *next != 'O') {
    pendingByte_ = next;
    return kEscape;
  }
  SkipSequenceRest(channels_.input, *next);
  return 0;
}

int PosixConsole::StatusTerminal() {
  if (statusChecked_) return statusFd_;
  statusChecked_ = true;
  // Drawn over a screen that shows other things, the status line would only disturb it.
  if (isatty(channels_.output) == 1 && TerminalTakesStatusLine(channels_.terminalType)) {
    statusFd_ = open(channels_.statusDevice.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  }
  return statusFd_;
}

void PosixConsole::WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) {
  int terminal = StatusTerminal();
  if (terminal < 0) return;
  Flush();
  // The status line is decoration: a failed write to it is not an output error.
  WriteAllTo(terminal, StatusLineSequence(column, row, text, attribute));
}

void PosixConsole::WriteErrorLine(std::string_view line) {
  Flush();
  std::string out(line);
  out += '\n';
  WriteAllTo(channels_.error, out);
}

void PosixConsole::ResetAttributesAtEnd() {
  if (resetAtEnd_ || isatty(channels_.output) != 1) return;
  resetAtEnd_ = true;
  // A signal loses what the buffer holds, but not the reset.
  WriteOnSignal(channels_.output, kDefaultAttributes);
}

}  // namespace vorbix
