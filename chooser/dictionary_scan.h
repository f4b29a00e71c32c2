#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorbix {

// The dictionary is read seven times over, so the scanning of its entries decides the
// chooser's speed: these look at many characters at once, and are inline because they run
// once or twice for every entry of every pass.

inline constexpr std::size_t kScanWindow = 32;

// Codes 0 to 32 separate entries and end numbers; CR and LF end lines.
inline bool IsSeparator(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}
inline bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Where the separators (codes 0 to 32, line ends included) and the line ends (CR, LF) lie
// among the kScanWindow characters at a position: bit i stands for character i.
struct CharacterClasses {
  uint32_t separators = 0;
  uint32_t lineEnds = 0;
};

// One character at a time; the reference for ClassifyWindow.
CharacterClasses ClassifyWindowPortably(const char* window);

// Reads kScanWindow characters, which must all be readable.
inline CharacterClasses ClassifyWindow(const char* window) {
#if defined(__SSE2__)
  const __m128i lastSeparator = _mm_set1_epi8(' '), cr = _mm_set1_epi8('\r'),
                lf = _mm_set1_epi8('\n');
  uint32_t separators = 0, lineEnds = 0;
  for (int half = 0; half < 2; ++half) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16 * half));
    __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastSeparator), bytes);
    __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
    separators |= static_cast<uint32_t>(_mm_movemask_epi8(low)) << (16 * half);
    lineEnds |= static_cast<uint32_t>(_mm_movemask_epi8(ends)) << (16 * half);
  }
  return {separators, lineEnds};
#else
  return ClassifyWindowPortably(window);
#endif
}

// True when the text may hold a byte that cleaning of terminal control drops (one below 32
// or DEL); the text is followed by kScanWindow readable bytes. Every entry of every pass
// asks, so the common short entry is judged at once.
inline bool MayHoldControlBytes(std::string_view text) {
#if defined(__SSE2__)
  const __m128i lastControl = _mm_set1_epi8(31), del = _mm_set1_epi8(127);
  for (std::size_t at = 0; at < text.size(); at += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
    __m128i found = _mm_or_si128(low, _mm_cmpeq_epi8(bytes, del));
    uint32_t bits = static_cast<uint32_t>(_mm_movemask_epi8(found));
    std::size_t left = text.size() - at;
    if (left < 16) bits &= (1u << left) - 1;
    if (bits != 0) return true;
  }
  return false;
#else
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  }
  return false;
#endif
}

// The first eight characters of a text as one word, the first in its lowest byte. When the
// text is shorter, those eight must still be readable when `readAhead` is true, and count
// as zeros otherwise.
inline uint64_t FirstEightOf(std::string_view text, bool readAhead) {
  uint64_t word = 0;
  if (readAhead) {
    std::memcpy(&word, text.data(), sizeof word);
  } else {
    std::memcpy(&word, text.data(), std::min(text.size(), sizeof word));
  }
  return word;
}

// The value of a number text of one to eight decimal digits and nothing else, read at once
// from the word of its first eight characters; false for any other text, which the number
// reader must judge.
inline bool ReadPlainDecimal(std::string_view number, uint64_t word, uint32_t& value) {
  if constexpr (std::endian::native != std::endian::little) return false;
  if (number.empty() || number.size() > 8) return false;
  // Only the number's own characters count; digits are 0x30 to 0x39, so their high half
  // is 3 before and after adding 6.
  const unsigned shift = 8 * (8 - static_cast<unsigned>(number.size()));
  const uint64_t used = ~uint64_t{0} >> shift;
  const uint64_t highHalves = 0xF0F0F0F0F0F0F0F0u & used, threes = 0x3030303030303030u & used;
  if ((word & highHalves) != threes || ((word + 0x0606060606060606u) & highHalves) != threes) {
    return false;
  }
  // The digits moved to the end of the word behind leading zeros, then added up in pairs,
  // fours and eights.
  uint64_t digits = (word & used) << shift;
  digits = (digits & 0x0F0F0F0F0F0F0F0Fu) * 2561 >> 8;
  digits = (digits & 0x00FF00FF00FF00FFu) * 6553601 >> 16;
  value = static_cast<uint32_t>((digits & 0x0000FFFF0000FFFFu) * 42949672960001u >> 32);
  return true;
}

// The mask of any number text, the low 16 bits of its value; false when it is no number.
bool ReadAnyMask(std::string_view number, uint16_t& mask);

// The same, with plain decimals, nearly every mask, read at once. `readAhead` as for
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

// Where the number of the entry at the start of the text ends, and where its line ends;
// false unless both lie in the text with at least one character after the line end. The
// text is followed by kScanWindow readable bytes.
inline bool LocateEntry(std::string_view text, std::size_t& numberEnd, std::size_t& lineEnd) {
  CharacterClasses classes = ClassifyWindow(text.data());
  uint32_t inText = text.size() >= kScanWindow ? ~0u : (1u << text.size()) - 1;
  uint32_t separators = classes.separators & inText;
  uint32_t lineEnds = classes.lineEnds & inText;
  if (separators != 0) {
    numberEnd = static_cast<std::size_t>(std::countr_zero(separators));
    lineEnds &= ~0u << numberEnd;
  }
  if (separators == 0 || lineEnds == 0) {
    // A long entry: the same search, a character at a time.
    numberEnd = 0;
    while (numberEnd < text.size() && !IsSeparator(text[numberEnd])) ++numberEnd;
    lineEnd = numberEnd;
    while (lineEnd < text.size() && !IsLineEnd(text[lineEnd])) ++lineEnd;
  } else {
    lineEnd = static_cast<std::size_t>(std::countr_zero(lineEnds));
  }
  return lineEnd + 1 < text.size();
}

}  // namespace vorbix
