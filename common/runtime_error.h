#pragma once

#include <new>

#include "common/console.h"
#include "common/status.h"

namespace vorbix {

// Runtime error numbers of failures that no message of the program's own covers.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorPathNotFound = 3;
constexpr int kErrorAccessDenied = 5;
constexpr int kErrorInvalidNumber = 106;
constexpr int kErrorOutOfMemory = 203;

// Writes "Runtime error NNN." and ends the run with NNN as exit code.
Status RuntimeError(Console& console, int errorNumber);

// The exit code of a program's whole run; memory that cannot be had anywhere in it ends the
// run with "Runtime error 203." after what was written so far.
template <typename Run>
int ExitCodeOf(Console& console, Run&& run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    return RuntimeError(console, kErrorOutOfMemory).exitCode();
  }
}

}  // namespace vorbix
