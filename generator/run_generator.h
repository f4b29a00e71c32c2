#pragma once

#include "common/platform.h"

namespace vorbix {

// The whole run of the generator; returns the exit code.
int RunGenerator(Platform& platform);

}  // namespace vorbix
