#pragma once

#include <string>
#include <vector>

namespace vorbix {

struct ProgramRun {
  std::string output;  // standard output
  std::string errors;  // standard error
  int exitCode = -1;   // -1 when ended by a signal
  int signal = 0;
};

struct ProgramRequest {
  std::string program;
  std::vector<std::string> arguments;
  std::string workingDirectory;  // empty: the current one
  std::string input;             // standard input (a closed pipe when empty)
  // Environment entries "NAME=value" added to a scrubbed environment (PATH only, no TERM).
  std::vector<std::string> environment;
};

// Runs a built program to its end and collects what it wrote.
ProgramRun RunProgram(const ProgramRequest& request);

}  // namespace vorbix
