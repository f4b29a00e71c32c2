#include "chooser/dictionary_scan.h"

#include <cstring>

#include "common/number_reader.h"
#include "common/short_string.h"

namespace vorbix {

CharacterClasses ClassifyWindowPortably(const char* window) {
  CharacterClasses classes;
  for (unsigned i = 0; i < kScanWindow; ++i) {
    if (IsSeparator(window[i])) classes.separators |= 1u << i;
    if (IsLineEnd(window[i])) classes.lineEnds |= 1u << i;
    if (window[i] < '0' || window[i] > '9') classes.nonDigits |= 1u << i;
  }
  return classes;
}

bool ReadAnyMask(std::string_view number, uint16_t& mask) {
  if (number.size() > Text::kCapacity) return false;
  NumberReading reading = ReadNumber(number);
  mask = static_cast<uint16_t>(static_cast<uint32_t>(reading.value));
  return reading.ok;
}

MaskReading ReadMaskAt(std::string_view text, std::size_t at) {
  MaskReading reading{at, std::nullopt};
  while (!IsSeparator(text[reading.end])) ++reading.end;
  if (uint16_t mask = 0; ReadAnyMask(text.substr(at, reading.end - at), mask)) reading.mask = mask;
  return reading;
}

}  // namespace vorbix
