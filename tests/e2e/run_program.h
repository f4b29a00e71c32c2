#pragma once

#include <string>
#include <vector>

namespace vorbix {

struct ProgramRun {
  std::string output;  // standard output
  std::string errors;  // standard error
  int exitCode = -1;   // -1 when ended by a signal
  int signal = 0;
  bool timedOut = false;  // killed because it ran past the request's time limit
};

struct ProgramRequest {
  std::string program;
  std::vector<std::string> arguments;
  std::string workingDirectory;  // empty: the current one
  std::string input;             // standard input (a closed pipe when empty)
  // Environment entries "NAME=value" added to a scrubbed environment (PATH only, no TERM).
  std::vector<std::string> environment;
  // Above 0: the program and everything it started are killed (SIGKILL) once it has run
  // this many milliseconds, so that a hang fails a test instead of blocking it.
  int timeoutMs = 0;
  bool closeOutput = false;  // started with standard output closed, as by ">&-"
  // Standard output is a new pseudo-terminal (no controlling terminal, no output processing),
  // and `output` is what reached its screen side. See PseudoTerminalsAvailable.
  bool outputOnTerminal = false;
};

// Whether this system can open a pseudo-terminal for outputOnTerminal.
bool PseudoTerminalsAvailable();

// Runs a built program to its end and collects what it wrote.
ProgramRun RunProgram(const ProgramRequest& request);

}  // namespace vorbix
