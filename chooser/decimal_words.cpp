/*
 * Reads numbers of any form through the number reader, where the header's word-at-once reading
 * covers plain decimals alone.
 */
#include "chooser/decimal_words.h"

#include "common/number_reader.h"
#include "common/short_string.h"

namespace vorbix {

bool ReadAnyMask(std::string_view number, uint16_t& mask) {
  if (number.size() > Text::kCapacity) return false;
  NumberReading reading = ReadNumber(number);
  // -1 becomes 0xFFFFFFFF and then 65535; the mask is written even when the reading failed.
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
