#pragma once

#include <string>
#include <string_view>

namespace vorbix {

// Starts child programs.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts the program file (no search path, no shell) with one argument and waits for it.
  // Returns its exit code, or -1 when it could not be started.
  virtual int RunAndWait(std::string_view program, std::string_view argument) = 0;
  // The operating system's words for why the last program could not be started; empty
  // when it started or nothing is known.
  virtual std::string WhyNotStarted() const { return {}; }
};

}  // namespace vorbix
