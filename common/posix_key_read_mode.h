#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>

namespace vorbix {

// Puts the terminal into one-key reads without echo for its lifetime; signals keep working,
// and one that ends or stops the program (interrupt, terminate, hang-up, quit, Ctrl-Z)
// restores the terminal first. A signal the program was started to ignore stays ignored.
class KeyReadMode {
 public:
  explicit KeyReadMode(int fd);
  ~KeyReadMode();
  KeyReadMode(const KeyReadMode&) = delete;
  KeyReadMode& operator=(const KeyReadMode&) = delete;

 private:
  static constexpr std::size_t kSignalCount = 5;

  void InstallHandlers();
  void RestoreHandlers();

  int fd_;
  termios saved_ = {};
  bool active_ = false;
  bool installed_ = false;
  struct sigaction previous_[kSignalCount] = {};
};

}  // namespace vorbix
