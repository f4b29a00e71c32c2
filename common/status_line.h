#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorbix {

// The terminal bytes that put the text at column and row (from 0) in the colours of a
// text-mode attribute byte (foreground bits 0-3, background 4-6, blink 7) with the cursor
// saved and restored; text past column 79 continues at the start of the next row.
std::string StatusLineSequence(uint8_t column, uint8_t row, std::string_view text,
                               uint8_t attribute);

}  // namespace vorbix
