#pragma once

#include <string>

namespace vorbix {

// Opens the device of the status line for writing when the output descriptor is a terminal
// whose type takes a status line (known, and not "dumb"); -1 otherwise.
int OpenStatusDevice(int output, const std::string& terminalType, const std::string& device);

}  // namespace vorbix
