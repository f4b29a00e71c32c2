#include "common/signal_cleanup.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorbix {
namespace {

// The signals whose default action ends the program, other than the real-time ones (taken
// from SIGRTMIN to SIGRTMAX, which the C library fixes only at run time). SIGXFSZ is not
// among them: it is ignored, so that a write past the file-size limit fails with a reason.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGPIPE, SIGTERM, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};
constexpr int kPlaces = 4;
constexpr std::size_t kBytesCapacity = 16;

// A handler reaches only static storage; a place counts once its flag is set, and the flag
// is set after the name is complete and cleared before it changes.
struct RemovalPlace {
  volatile sig_atomic_t armed = 0;
  char path[PATH_MAX] = {};
};
RemovalPlace places[kPlaces];
volatile sig_atomic_t bytesArmed = 0;
int bytesFd = -1;
char bytes[kBytesCapacity] = {};
std::size_t bytesLength = 0;
volatile sig_atomic_t terminalArmed = 0;
int terminalFd = -1;
termios terminalRestore;
termios terminalKeyMode;
bool installed = false;

template <typename Each>
void ForEachEndingSignal(Each each) {
  for (int signal : kEndingSignals) each(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal);
}

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  ForEachEndingSignal([&set](int signal) { sigaddset(&set, signal); });
  return set;
}

void SetDisposition(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  // While one handler runs, the others wait: the clean-up runs once and whole.
  action.sa_mask = EndingSignalSet();
  sigaddset(&action.sa_mask, SIGTSTP);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

void Unblock(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void EndAfterCleanup(int signal) {
  RunSignalCleanup();
  SetDisposition(signal, SIG_DFL);
  raise(signal);
  Unblock(signal);  // the signal, pending until now, ends the program here
  _exit(128 + signal);
}

// Ctrl-Z: the shell gets its terminal back as it was, and a key read goes on in its own
// mode once the program is continued.
void RestoreTerminalAndStop(int signal) {
  int savedErrno = errno;
  if (terminalArmed) tcsetattr(terminalFd, TCSANOW, &terminalRestore);
  SetDisposition(signal, SIG_DFL);
  raise(signal);
  Unblock(signal);  // the program stops here until it is continued
  SetDisposition(signal, RestoreTerminalAndStop);
  if (terminalArmed) tcsetattr(terminalFd, TCSANOW, &terminalKeyMode);
  errno = savedErrno;
}

void InstallUnlessIgnored(int signal, void (*handler)(int)) {
  struct sigaction previous = {};
  sigaction(signal, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;  // nohup and the like: it stays ignored
  SetDisposition(signal, handler);
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t held = EndingSignalSet();
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void FailWritesPastFileSizeLimit() {
  signal(SIGXFSZ, SIG_IGN);
}

void InstallSignalCleanup() {
  if (installed) return;
  installed = true;
  FailWritesPastFileSizeLimit();
  ForEachEndingSignal([](int signal) { InstallUnlessIgnored(signal, EndAfterCleanup); });
  InstallUnlessIgnored(SIGTSTP, RestoreTerminalAndStop);
}

bool RemoveOnSignal(std::string_view path) {
  if (path.size() >= PATH_MAX) return false;
  EndingSignalsHeld held;
  InstallSignalCleanup();
  for (RemovalPlace& place : places) {
    if (place.armed) continue;
    std::memcpy(place.path, path.data(), path.size());
    place.path[path.size()] = '\0';
    place.armed = 1;
    return true;
  }
  return false;
}

void ForgetOnSignal(std::string_view path) {
  EndingSignalsHeld held;
  for (RemovalPlace& place : places) {
    if (place.armed && std::string_view(place.path) == path) place.armed = 0;
  }
}

void WriteOnSignal(int fd, std::string_view text) {
  EndingSignalsHeld held;
  InstallSignalCleanup();
  bytesArmed = 0;
  bytesLength = std::min(text.size(), kBytesCapacity);
  std::memcpy(bytes, text.data(), bytesLength);
  bytesFd = fd;
  bytesArmed = bytesLength > 0 ? 1 : 0;
}

void RestoreTerminalOnSignal(int fd, const termios& restore, const termios& keyMode) {
  EndingSignalsHeld held;
  InstallSignalCleanup();
  terminalArmed = 0;
  terminalFd = fd;
  terminalRestore = restore;
  terminalKeyMode = keyMode;
  terminalArmed = 1;
}

void ForgetTerminalOnSignal() {
  terminalArmed = 0;
}

void RunSignalCleanup() {
  for (RemovalPlace& place : places) {
    if (place.armed) unlink(place.path);
  }
  if (bytesArmed) {
    [[maybe_unused]] ssize_t ignored = write(bytesFd, bytes, bytesLength);
  }
  if (terminalArmed) tcsetattr(terminalFd, TCSANOW, &terminalRestore);
}

}  // namespace vorbix
