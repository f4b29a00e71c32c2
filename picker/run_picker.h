#pragma once

#include "common/platform.h"

namespace vorbix {

// The whole run of the picker: from the two weights on the command line it draws once
// whether "vorbgen.tmp" comes from the chooser beside the picker or from a copy of
// "vorbgen.dat". Returns the exit code: 0 when "vorbgen.tmp" was made (and for the usage),
// the chooser's own when it failed, 128 plus the signal that ended it, and 1 when the
// chooser could not be started or the copy failed.
int RunPicker(Platform& platform);

}  // namespace vorbix
