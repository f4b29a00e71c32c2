/*
 * Writes a numbered failure to the console and returns the same number as the run's ending status.
 */
#include "common/runtime_error.h"

#include <cstdio>

namespace vorbix {

Status RuntimeError(Console& console, int errorNumber) {
  // The longest int takes 11 characters, which makes a line of 26, so it is never cut.
  char line[32];
  int length = std::snprintf(line, sizeof line, "Runtime error %03d.", errorNumber);
  WriteLine(console, std::string_view(line, static_cast<std::size_t>(length)));
  return Status::Exit(errorNumber);
}

}  // namespace vorbix
