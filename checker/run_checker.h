#pragma once

#include "common/platform.h"

namespace vorbix {

// The whole run of the checker: vorbcheck [WORDFILE [TEMPLATEFILE]]. Without arguments it
// checks the files the generator would read. Writes "FILE:LINE: problem" lines and a
// summary; returns 1 when it found a problem or could not read a file, else 0.
int RunChecker(Platform& platform);

}  // namespace vorbix
