#pragma once

#include <cstdint>

#include "screen/screen.h"

namespace vorbix {

// The left margin of every line text layout begins: leftSpacing spaces, at most 80.
void SetMargin(LayoutState& layout, uint8_t leftSpacing);

}  // namespace vorbix
