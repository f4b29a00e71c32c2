#include "common/posix_key_read_mode.h"

#include <unistd.h>

#include <cerrno>

#include "common/signal_cleanup.h"

namespace vorbix {
namespace {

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

}  // namespace

// KeyReadMode keeps the previous disposition of each handled signal.
static_assert(sizeof kHandledSignals / sizeof kHandledSignals[0] == 5);

KeyReadMode::KeyReadMode(int fd) : fd_(fd) {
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

KeyReadMode::~KeyReadMode() {
  if (active_) tcsetattr(fd_, TCSANOW, &saved_);
  interruptRestoreArmed = 0;
  RestoreHandlers();
}

void KeyReadMode::InstallHandlers() {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    sigaction(kHandledSignals[i].signal, nullptr, &previous_[i]);
    // A signal the program was started to ignore stays ignored.
    if (previous_[i].sa_handler == SIG_IGN) continue;
    SetDisposition(kHandledSignals[i].signal, kHandledSignals[i].handler);
  }
  installed_ = true;
}

void KeyReadMode::RestoreHandlers() {
  if (!installed_) return;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    sigaction(kHandledSignals[i].signal, &previous_[i], nullptr);
  }
}

}  // namespace vorbix
