#include "common/signal_cleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vorbix {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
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
bool installed = false;

void EndAfterCleanup(int signal) {
  RunSignalCleanup();
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
}

void InstallOnce() {
  if (installed) return;
  installed = true;
  for (int signal : kEndingSignals) {
    struct sigaction previous = {};
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = EndAfterCleanup;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

// The ending signals wait while the places change, so a handler never sees half a change.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kEndingSignals) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

bool RemoveOnSignal(std::string_view path) {
  if (path.size() >= PATH_MAX) return false;
  SignalsHeld held;
  InstallOnce();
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
  SignalsHeld held;
  for (RemovalPlace& place : places) {
    if (place.armed && std::string_view(place.path) == path) place.armed = 0;
  }
}

void WriteOnSignal(int fd, std::string_view text) {
  SignalsHeld held;
  InstallOnce();
  bytesArmed = 0;
  bytesLength = std::min(text.size(), kBytesCapacity);
  std::memcpy(bytes, text.data(), bytesLength);
  bytesFd = fd;
  bytesArmed = bytesLength > 0 ? 1 : 0;
}

void RunSignalCleanup() {
  for (RemovalPlace& place : places) {
    if (place.armed) unlink(place.path);
  }
  if (bytesArmed) {
    [[maybe_unused]] ssize_t ignored = write(bytesFd, bytes, bytesLength);
  }
}

}  // namespace vorbix
