#include "common/posix_status_device.h"

#include <fcntl.h>
#include <unistd.h>

namespace vorbix {
namespace {

bool TerminalTakesStatusLine(const std::string& terminalType) {
  return !terminalType.empty() && terminalType != "dumb";
}

}  // namespace

int OpenStatusDevice(int output, const std::string& terminalType, const std::string& device) {
  // Drawn over a screen that shows other things, the status line would only disturb it.
  if (isatty(output) != 1 || !TerminalTakesStatusLine(terminalType)) return -1;
  return open(device.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

}  // namespace vorbix
