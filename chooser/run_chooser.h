#pragma once

#include <string_view>

#include "common/platform.h"

namespace vorbix {

inline constexpr std::string_view kChooserBanner =
    "Vorbsift v1.0  Dictionary word file chooser  (c) 2026 The Vorbix developers. "
    "All rights reserved.";

// The whole run of the chooser: loads the word file from the program's directory, refills
// seven tables from the dictionary in the current directory and writes the word file named
// by the one argument into the program's directory. Returns the exit code.
int RunChooser(Platform& platform);

}  // namespace vorbix
