#pragma once

#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorbix {

// The classes of a dictionary's characters, many at once: where the separators, the line
// ends and the digits lie, and from them where the entries start. They are inline because
// they run once or twice for every entry of every pass.

inline constexpr std::size_t kScanWindow = 32;

// Codes 0 to 32 separate entries and end numbers; CR and LF end lines.
inline bool IsSeparator(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}
inline bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Where the separators (codes 0 to 32, line ends included), the line ends (CR, LF) and the
// characters other than decimal digits lie among the kScanWindow characters at a position:
// bit i stands for character i.
struct CharacterClasses {
  uint32_t separators = 0;
  uint32_t lineEnds = 0;
  uint32_t nonDigits = 0;
};

// One character at a time; the reference for ClassifyWindow.
CharacterClasses ClassifyWindowPortably(const char* window);

// Reads kScanWindow characters, which must all be readable.
inline CharacterClasses ClassifyWindow(const char* window) {
#if defined(__SSE2__)
  const __m128i lastSeparator = _mm_set1_epi8(' '), cr = _mm_set1_epi8('\r'),
                lf = _mm_set1_epi8('\n'), zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
  uint32_t separators = 0, lineEnds = 0, digits = 0;
  for (int half = 0; half < 2; ++half) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16 * half));
    __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastSeparator), bytes);
    __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
    separators |= static_cast<uint32_t>(_mm_movemask_epi8(low)) << (16 * half);
    lineEnds |= static_cast<uint32_t>(_mm_movemask_epi8(ends)) << (16 * half);
    // A digit less '0' is 0 to 9 as an unsigned byte; every other character is more.
    __m128i offsets = _mm_sub_epi8(bytes, zero);
    __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(offsets, nine), offsets);
    digits |= static_cast<uint32_t>(_mm_movemask_epi8(isDigit)) << (16 * half);
  }
  return {separators, lineEnds, ~digits};
#else
  return ClassifyWindowPortably(window);
#endif
}

// True when the text may hold a byte that cleaning of terminal control drops (one below 32,
// DEL, or 0xC2, which may begin the UTF-8 form of a C1 control); the text is followed by
// kScanWindow readable bytes. Every entry of every pass asks, so the common short entry is
// judged at once.
inline bool MayHoldControlBytes(std::string_view text) {
#if defined(__SSE2__)
  const __m128i lastControl = _mm_set1_epi8(31), del = _mm_set1_epi8(127),
                c1Lead = _mm_set1_epi8(static_cast<char>(0xC2));
  for (std::size_t at = 0; at < text.size(); at += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
    __m128i found =
        _mm_or_si128(_mm_or_si128(low, _mm_cmpeq_epi8(bytes, del)), _mm_cmpeq_epi8(bytes, c1Lead));
    uint32_t bits = static_cast<uint32_t>(_mm_movemask_epi8(found));
    std::size_t left = text.size() - at;
    if (left < 16) bits &= (1u << left) - 1;
    if (bits != 0) return true;
  }
  return false;
#else
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || byte == 0xC2) return true;
  }
  return false;
#endif
}

// The first line end at or after `from`; the text must have one there.
inline std::size_t NextLineEnd(std::string_view text, std::size_t from) {
  while (!IsLineEnd(text[from])) ++from;
  return from;
}

// The position of the last line end before `end` (at most the text's size), or 0 when there
// is none.
inline std::size_t LastLineEndBefore(std::string_view text, std::size_t end) {
  while (end > 0 && !IsLineEnd(text[end - 1])) --end;
  return end == 0 ? 0 : end - 1;
}

// The classes of 64 characters at once, bit i for character i.
struct ChunkClasses {
  uint64_t separators = 0;
  uint64_t lineEnds = 0;
  uint64_t nonDigits = 0;
};

// Reads 64 characters, which must all be readable.
inline ChunkClasses ClassifyChunk(const char* chunk) {
  const CharacterClasses low = ClassifyWindow(chunk), high = ClassifyWindow(chunk + kScanWindow);
  return {low.separators | uint64_t{high.separators} << 32,
          low.lineEnds | uint64_t{high.lineEnds} << 32,
          low.nonDigits | uint64_t{high.nonDigits} << 32};
}

// Finds the entries' first characters chunk after chunk: an entry starts at the first
// non-separator after a line end, with only blanks (the separators that end no line) between
// them. The text begins as if a line had just ended.
class EntryStartFinder {
 public:
  EntryStartFinder() = default;
  // Goes on from a chunk that ended as `carry()` tells.
  explicit EntryStartFinder(uint64_t carry) : carriedIn_(carry) {}

  // The entries' starts among a chunk's characters, given those of every chunk before it.
  uint64_t Starts(const ChunkClasses& chunk) {
    // One added to the start of a run of blanks carries through to the first character after
    // the run; one right after a line end stays where it is, on that first character.
    const uint64_t blanks = chunk.separators & ~chunk.lineEnds;
    uint64_t reached = 0;
    const uint64_t amongBlanks =
        __builtin_add_overflow(blanks, (chunk.lineEnds << 1) | carriedIn_, &reached);
    carriedIn_ = (chunk.lineEnds >> 63) | amongBlanks;
    return reached & ~chunk.separators;
  }
  // 1 when the chunk before ends on a line end or among blanks after one, else 0.
  uint64_t carry() const { return carriedIn_; }

 private:
  // 1 when the chunk before ends on a line end or among blanks after one, else 0; kept as a
  // whole word, for it goes into the next chunk's addition.
  uint64_t carriedIn_ = 1;
};

}  // namespace vorbix
