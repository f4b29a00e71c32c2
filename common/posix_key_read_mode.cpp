#include "common/posix_key_read_mode.h"

#include "common/signal_cleanup.h"

namespace vorbix {

KeyReadMode::KeyReadMode(int fd) : fd_(fd) {
  if (tcgetattr(fd, &saved_) != 0) return;
  termios raw = saved_;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Registered before the change, so that no signal falls between the two.
  RestoreTerminalOnSignal(fd, saved_, raw);
  active_ = tcsetattr(fd, TCSANOW, &raw) == 0;
}

KeyReadMode::~KeyReadMode() {
  if (active_) tcsetattr(fd_, TCSANOW, &saved_);
  ForgetTerminalOnSignal();
}

}  // namespace vorbix
