#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorbix {

// One reading of a whole number: leading blanks, an optional sign, then decimal digits or
// "$" and hexadecimal digits, and nothing after them. The magnitude is gathered in 32 bits
// and the sign applied last, so "-2147483648" does not read.
struct NumberReading {
  bool ok = false;
  int32_t value = 0;
  // On failure: the position (from 1) of the character that did not fit, or the length
  // plus one when the text ended before a digit.
  std::size_t failPosition = 0;
};

NumberReading ReadNumber(std::string_view text);

// The leading number of a switch value as a signed 16-bit value: when the whole text does
// not read, the part before the failing character is read instead; 0 when that fails too.
int16_t ParseNumber(std::string_view text);

}  // namespace vorbix
