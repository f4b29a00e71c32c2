#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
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

// The first line end at or after `from`; the text must have one there.
inline std::size_t NextLineEnd(std::string_view text, std::size_t from) {
  while (!IsLineEnd(text[from])) ++from;
  return from;
}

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

// A chunk at which the sieve stops: its classes and its entries' starts.
struct SievedChunk {
  ChunkClasses classes;
  uint64_t starts = 0;  // the entries' first characters
};

// How the sieve looks at the characters; the fastest one the processor has is the default.
enum class SieveKind { kPortable, kSse2, kAvx2 };
SieveKind FastestSieveKind();

// The digits of a number that the sieve weighs: its last five. Longer numbers are read one
// by one.
inline constexpr int kSummedDigits = 5;

// The four masks of a chunk that the sieve judges it by, bit i for character i: the
// separators, the line ends, the decimal digits, and the digits at which the sum of the
// digit values 10^j times, j characters before (j = 0 to 4, 0 for any other character), has
// the wanted bit k. For a number of at most five digits that sum at its last digit is its
// value, when no other digit lies close before it; and from j = k + 1 on, 10^j is a
// multiple of 2^(k+1), so fewer terms may serve a low bit.
struct SieveMasks {
  uint64_t separators = 0, lineEnds = 0, digits = 0, wantedDigits = 0;
};

// Passes over the chunks in which no entry is wanted, deciding a whole chunk at once with a
// single wanted bit k (0 to 6). The decision errs only on the side of stopping: a chunk is
// passed over when
// - every character after a line end is a digit or a line end, so its entries start right
//   after line ends;
// - no digit is followed by a character that is neither a digit nor a separator, so their
//   numbers are plain decimals;
// - no digit stands five characters after another, as six in a row would;
// - no digit lies 2 to k (at most 4) characters before a run of digits, so the sum at the
//   run's last digit is its own;
// - and no run of digits that a separator ends has the wanted bit.
// Digits inside words only make it stop more often. A chunk whose last character is a digit
// is also judged by the chunk after it, where its number may go on. Walks one buffer from
// its first character on, chunk after chunk.
class ChunkSieve {
 public:
  explicit ChunkSieve(uint16_t wanted, SieveKind kind = FastestSieveKind());

  // From the chunk at `base` on, passes over the chunks whose entries are all plain and not
  // wanted. Gives the base of the first chunk whose entries must be read one by one
  // (current() and next() then tell it and the chunk after it), or a base of `end` or
  // more. Called with the bases of successive chunks; the text and 128 characters after
  // `end` are readable.
  std::size_t Skip(const char* text, std::size_t base, std::size_t end);
  const SievedChunk& current() const { return current_; }
  const SievedChunk& next() const { return next_; }

  // The digit values of the last characters before the next chunk, as each way of looking
  // at the characters keeps them.
  struct Weighted {
    alignas(32) unsigned char bytes[3][32] = {};
  };

 private:
  template <typename Sieve>
  std::size_t SkipWith(const char* text, std::size_t base, std::size_t end);
  template <template <int> typename Sieve>
  std::size_t SkipByBit(const char* text, std::size_t base, std::size_t end);
  std::size_t SkipAvx2(const char* text, std::size_t base, std::size_t end);
  // Stops at the chunk at `base`, which begins as `entryCarry` tells (see EntryStartFinder):
  // finds its entries' starts and the classes of the next.
  void StopAt(const char* text, std::size_t base, uint64_t entryCarry);

  SieveKind kind_;
  // The wanted bit k, each pass's sieve made for its own; 7 when every number counts, and
  // the sieve stops at every chunk.
  int bit_;
  SieveMasks carry_;  // the masks of the last chunk judged
  Weighted weighted_;
  // How the chunk at the next base begins, as EntryStartFinder carries it: 1 right after a
  // line end or among blanks after one; the text begins as if a line had just ended.
  uint64_t entryCarry_ = 1;
  // The chunk at the next base begins among blanks after a line end, so the judgement does
  // not find its entries' starts: it is read one by one.
  bool startsAmongBlanks_ = false;
  // The chunk at the next base is judged already, and must be read one by one.
  bool flaggedNext_ = false;
  SievedChunk current_, next_;
};

// The bits of two chunks' words from bit `from` (0 to 63) of the first on.
inline uint64_t BitsFrom(uint64_t first, uint64_t second, unsigned from) {
  return first >> from | second << (63 - from) << 1;
}

// Passes over the entries that start in a chunk (bits of `starts`) while their numbers are
// one to eight digits whose mask has no wanted bit: nearly all of them. Gives the starts
// left from the first entry that is wanted or may not be such a number on (its bit the
// lowest), or 0. The chunk's characters and 64 more are readable.
[[gnu::always_inline]] inline uint64_t SkipUnwanted(const char* chunkText, uint64_t starts,
                                                    const ChunkClasses& chunk,
                                                    const ChunkClasses& next, uint16_t wanted) {
  for (; starts != 0; starts &= starts - 1) {
    const unsigned at = static_cast<unsigned>(std::countr_zero(starts));
    const std::size_t length =
        static_cast<std::size_t>(std::countr_zero(BitsFrom(chunk.nonDigits, next.nonDigits, at)));
    if (length > 8 || !IsSeparator(chunkText[at + length])) return starts;
    uint64_t digits;
    std::memcpy(&digits, chunkText + at, sizeof digits);
    if ((DecimalValue(digits, length) & wanted) != 0) return starts;
  }
  return 0;
}

// The position of the last line end before `end` (at most the text's size), or 0 when there
// is none.
inline std::size_t LastLineEndBefore(std::string_view text, std::size_t end) {
  while (end > 0 && !IsLineEnd(text[end - 1])) --end;
  return end == 0 ? 0 : end - 1;
}

}  // namespace vorbix
