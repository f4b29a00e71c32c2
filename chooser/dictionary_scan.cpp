#include "chooser/dictionary_scan.h"

#include "common/number_reader.h"
#include "common/short_string.h"

namespace vorbix {

CharacterClasses ClassifyWindowPortably(const char* window) {
  CharacterClasses classes;
  for (unsigned i = 0; i < kScanWindow; ++i) {
    if (IsSeparator(window[i])) classes.separators |= 1u << i;
    if (IsLineEnd(window[i])) classes.lineEnds |= 1u << i;
  }
  return classes;
}

bool ReadAnyMask(std::string_view number, uint16_t& mask) {
  if (number.size() > Text::kCapacity) return false;
  NumberReading reading = ReadNumber(number);
  mask = static_cast<uint16_t>(static_cast<uint32_t>(reading.value));
  return reading.ok;
}

}  // namespace vorbix
