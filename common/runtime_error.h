#pragma once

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

}  // namespace vorbix
