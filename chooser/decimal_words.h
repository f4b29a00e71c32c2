#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "chooser/character_classes.h"

namespace vorbix {

// Decimal numbers read eight characters at once, as one 64-bit word: nearly every number of
// a dictionary is a plain decimal of a few digits, and the chooser reads each of them seven
// times.

// The eight characters at `at` as one word, the first in its lowest byte, whatever the byte
// order of the machine. Every word of characters is read through here, so that the
// arithmetic on words holds on any machine.
inline uint64_t WordAt(const char* at) {
  uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The first eight characters of a text as one word, the first in its lowest byte. When the
// text is shorter, those eight must still be readable when `readAhead` is true, and count
// as zeros otherwise.
inline uint64_t FirstEightOf(std::string_view text, bool readAhead) {
  if (readAhead) return WordAt(text.data());
  char eight[8] = {};
  std::memcpy(eight, text.data(), std::min(text.size(), sizeof eight));
  return WordAt(eight);
}

// The value of the first `length` characters (one to eight) of a word of decimal digits,
// the first in its lowest byte.
inline uint32_t DecimalValue(uint64_t word, std::size_t length) {
  // The digits moved to the end of the word behind leading zeros, then added up in pairs,
  // fours and eights.
  // The characters after the first `length` are shifted out.
  uint64_t digits = word << (8 * (8 - static_cast<unsigned>(length)));
  digits = (digits & 0x0F0F0F0F0F0F0F0Fu) * 2561 >> 8;
  digits = (digits & 0x00FF00FF00FF00FFu) * 6553601 >> 16;
  return static_cast<uint32_t>((digits & 0x0000FFFF0000FFFFu) * 42949672960001u >> 32);
}

// The value of a number text of one to eight decimal digits and nothing else, read at once
// from the word of its first eight characters; false for any other text, which the number
// reader must judge.
inline bool ReadPlainDecimal(std::string_view number, uint64_t word, uint32_t& value) {
  if (number.empty() || number.size() > 8) return false;
  // Only the number's own characters count; digits are 0x30 to 0x39, so their high half
  // is 3 before and after adding 6.
  const unsigned shift = 8 * (8 - static_cast<unsigned>(number.size()));
  const uint64_t used = ~uint64_t{0} >> shift;
  const uint64_t highHalves = 0xF0F0F0F0F0F0F0F0u & used, threes = 0x3030303030303030u & used;
  if ((word & highHalves) != threes || ((word + 0x0606060606060606u) & highHalves) != threes) {
    return false;
  }
  value = DecimalValue(word, number.size());
  return true;
}

// The mask of any number text, the low 16 bits of its value; false when it is no number.
bool ReadAnyMask(std::string_view number, uint16_t& mask);

// The mask of the number at `at`, which a separator follows in the text, and the number's
// end; no mask when it is no number.
struct MaskReading {
  std::size_t end = 0;
  std::optional<uint16_t> mask;
};
MaskReading ReadMaskAt(std::string_view text, std::size_t at);

// The same as ReadAnyMask, with plain decimals, nearly every mask, read at once. `readAhead` as for
// FirstEightOf. "5word" is no number: the number is the whole run of characters above the
// blank.
inline bool ReadMask(std::string_view number, bool readAhead, uint16_t& mask) {
  uint32_t value = 0;
  if (!ReadPlainDecimal(number, FirstEightOf(number, readAhead), value)) {
    return ReadAnyMask(number, mask);
  }
  mask = static_cast<uint16_t>(value);
  return true;
}

}  // namespace vorbix
