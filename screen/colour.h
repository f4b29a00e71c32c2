#pragma once

#include <cstdint>

#include "screen/screen.h"

namespace vorbix {

// Records the colour index (0 to 7) in currentColour and, when colour output is on, writes
// its code: Ctrl-C and the index digit in the Wwiv form, else the index's ANSI sequence.
void SetColour(Screen& screen, uint8_t index);

// Writes the ANSI sequence of a packed code: 0-50 a plain number, 51-100 bold, 101-150
// blink, 151-255 bold and blink, each followed by the code less its range's base.
void WriteAnsiCode(Screen& screen, uint8_t code);

}  // namespace vorbix
