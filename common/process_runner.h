#pragma once

#include <string>
#include <string_view>

namespace vorbix {

// How a child program ended.
struct ChildEnd {
  bool started = true;
  int exitCode = 0;    // its exit code, when it ended by exiting
  int signal = 0;      // the signal that ended it, or 0
  std::string reason;  // the operating system's words for why it could not be started
};

// Starts child programs.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts the program file (no search path, no shell) with one argument and waits for it.
  virtual ChildEnd RunAndWait(std::string_view program, std::string_view argument) = 0;
};

}  // namespace vorbix
