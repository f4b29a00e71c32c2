#pragma once

#include <cstdint>
#include <string_view>

namespace vorbix {

// The whole text read as a signed 32-bit number (blanks before it, a sign, decimal digits
// or "$" and hexadecimal digits); 0 when the text is not such a number.
int32_t ParseWeight(std::string_view text);

}  // namespace vorbix
