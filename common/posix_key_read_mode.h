#pragma once

#include <termios.h>

namespace vorbix {

// Puts the terminal into one-key reads without echo for its lifetime. A signal that ends or
// stops the program meanwhile restores the terminal first (the signal clean-up does that).
class KeyReadMode {
 public:
  explicit KeyReadMode(int fd);
  ~KeyReadMode();
  KeyReadMode(const KeyReadMode&) = delete;
  KeyReadMode& operator=(const KeyReadMode&) = delete;

 private:
  int fd_;
  termios saved_ = {};
  bool active_ = false;
};

}  // namespace vorbix
