#pragma once

#include <string_view>

namespace vorbix {

// Starts child programs.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts the program file (no search path, no shell) with one argument and waits for it.
  // Returns its exit code, or -1 when it could not be started.
  virtual int RunAndWait(std::string_view program, std::string_view argument) = 0;
};

}  // namespace vorbix
