#pragma once

#include "common/platform.h"

namespace vorbix {

// The whole run of the picker: from the two weights on the command line it draws once
// whether "vorbgen.tmp" comes from the chooser or from a copy of "vorbgen.dat", both in
// the current directory. Returns the exit code, which is 0 whatever happens.
int RunPicker(Platform& platform);

}  // namespace vorbix
