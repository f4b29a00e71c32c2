#pragma once

#include <string_view>

namespace vorbix {

// Writes all the bytes to the descriptor, waiting while it is full. False on an error, which
// errno then tells.
bool WriteAllTo(int fd, std::string_view bytes);

// Ends the process after a failed write of standard output: by SIGPIPE when the reader has
// gone, as a pipeline expects, else with exit code 1 and a line on the error descriptor.
// Runs the signal cleanup first.
[[noreturn]] void EndOnWriteError(int error, int errorFd);

}  // namespace vorbix
