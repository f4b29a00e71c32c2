#include "chooser/dictionary_scan.h"

#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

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

namespace {

using Carry = ChunkSieve::Carry;
using Weighted = ChunkSieve::Weighted;

// A chunk's bits moved `by` (1 to 63) characters on, the chunk before's last bits coming in.
inline uint64_t ShiftIn(uint64_t bits, uint64_t before, unsigned by) {
  return bits << by | before >> (64 - by);
}

// The sieve's decision on the chunk at `text` from its classes and `wantedBits`, the characters
// whose weighted digit sums have the wanted bit, the sums taken over 2^kSteps characters;
// carries the bit masks on to the next chunk.
template <int kSteps>
inline SievedChunk Decide(const char* text, const ChunkClasses& classes, uint64_t wantedBits,
                          uint64_t everyNumber, Carry& carry) {
  // Every number counts only in a pass whose wanted bits take no weighted-sum steps.
  if constexpr (kSteps == 0) wantedBits |= everyNumber;
  SievedChunk chunk{classes, carry.entryStarts.Starts(classes), false, false};
  const uint64_t runs = carry.numberRuns.Runs(classes, chunk.starts);
  chunk.goesOn = carry.numberRuns.goesOn();
  // Characters ending two, four and eight number characters in a row. Numbers of eight
  // characters or more are left to the entry-by-entry walk, which reads them one by one in
  // any case: one shifted mask fewer than finding ten in a row.
  const uint64_t pairs = runs & ShiftIn(runs, carry.runs, 1);
  const uint64_t fours = pairs & ShiftIn(pairs, carry.pairs, 2);
  const uint64_t eightInARow = fours & ShiftIn(fours, carry.fours, 4);
  // A digit among the characters before a number would count in its weighted sum: the
  // character right before it is a separator, and the sums reach 2^kSteps - 1 characters
  // back.
  const uint64_t digits = ~classes.nonDigits;
  uint64_t beforeStarts = 0;
  if constexpr (kSteps == 2) {
    beforeStarts =
        (ShiftIn(digits, carry.digits, 2) | ShiftIn(digits, carry.digits, 3)) & chunk.starts;
  } else if constexpr (kSteps == 3) {
    const uint64_t digitPairs = digits | ShiftIn(digits, carry.digits, 1);
    const uint64_t nearDigits = digitPairs | ShiftIn(digitPairs, carry.digitPairs, 2) |
                                ShiftIn(digitPairs, carry.digitPairs, 4);
    beforeStarts = ShiftIn(nearDigits, carry.nearDigits, 1) & chunk.starts;
    carry.digitPairs = digitPairs;
    carry.nearDigits = nearDigits;
  }
  // A number at the chunk's last character ends there unless the next chunk's first
  // character goes on with it.
  const uint64_t ends = runs & ~(runs >> 1 | uint64_t{!IsSeparator(text[64])} << 63);
  chunk.quiet =
      ((runs & classes.nonDigits) | eightInARow | beforeStarts | (ends & wantedBits)) == 0;
  carry.runs = runs;
  carry.pairs = pairs;
  carry.fours = fours;
  if constexpr (kSteps >= 2) carry.digits = digits;
  return chunk;
}

// The reference: each character's sum of 10^j times the digit value (0 for any other
// character) j characters before it, j = 0 to 7, modulo 256.
template <int kSteps>
class PortableSieve {
 public:
  PortableSieve(const Weighted& weighted, unsigned shift, uint64_t everyNumber)
      : shift_(shift), everyNumber_(everyNumber) {
    std::memcpy(values_, weighted.bytes[0], 8);
  }
  void Save(Weighted& weighted) const { std::memcpy(weighted.bytes[0], values_, 8); }

  SievedChunk operator()(const char* chunk, Carry& carry) {
    constexpr uint8_t kPowersOfTen[] = {1, 10, 100, 232, 16, 160, 64, 128};
    for (int i = 0; i < 64; ++i) {
      values_[8 + i] =
          chunk[i] >= '0' && chunk[i] <= '9' ? static_cast<uint8_t>(chunk[i] - '0') : 0;
    }
    uint64_t wantedBits = 0;
    for (int i = 0; i < 64; ++i) {
      uint8_t sum = 0;
      for (int j = 0; j < 8; ++j)
        sum = static_cast<uint8_t>(sum + kPowersOfTen[j] * values_[8 + i - j]);
      wantedBits |= uint64_t{(sum >> (7 - shift_)) & 1u} << i;
    }
    std::memmove(values_, values_ + 64, 8);
    const CharacterClasses low = ClassifyWindowPortably(chunk),
                           high = ClassifyWindowPortably(chunk + kScanWindow);
    const ChunkClasses classes{low.separators | uint64_t{high.separators} << 32,
                               low.lineEnds | uint64_t{high.lineEnds} << 32,
                               low.nonDigits | uint64_t{high.nonDigits} << 32};
    return Decide<kSteps>(chunk, classes, wantedBits, everyNumber_, carry);
  }

 private:
  unsigned shift_;
  uint64_t everyNumber_;
  uint8_t values_[72];  // the digit values of the last eight characters, then of a chunk
};

#if defined(__SSE2__)

// Sixteen characters moved `n` places on, the last ones of `before` coming in.
template <int n>
inline __m128i MovedOn(__m128i bytes, __m128i before) {
  return _mm_or_si128(_mm_slli_si128(bytes, n), _mm_srli_si128(before, 16 - n));
}

// Works out the weighted sums 16 characters at a time in three steps, each adding what the
// last step gave some characters before, multiplied by the power of ten that moves it there:
// 10 times the digit one before, 100 times the pair two before, 10^4 (16 modulo 256) times
// the four four before. The multiplied values of the chunk before are carried. Bit k of a
// number depends only on its last k + 1 digits (10^j is a multiple of 2^(k+1) from j = k + 1
// on), so a pass takes only the first `kSteps` steps: sums over 2^kSteps digits.
template <int kSteps>
class Sse2Sieve {
 public:
  Sse2Sieve(const Weighted& weighted, unsigned shift, uint64_t everyNumber)
      : count_(_mm_cvtsi32_si128(static_cast<int>(shift))), everyNumber_(everyNumber) {
    tens_ = _mm_load_si128(reinterpret_cast<const __m128i*>(weighted.bytes[0] + 16));
    hundreds_ = _mm_load_si128(reinterpret_cast<const __m128i*>(weighted.bytes[1] + 16));
    sixteens_ = _mm_load_si128(reinterpret_cast<const __m128i*>(weighted.bytes[2] + 16));
  }
  void Save(Weighted& weighted) const {
    _mm_store_si128(reinterpret_cast<__m128i*>(weighted.bytes[0] + 16), tens_);
    _mm_store_si128(reinterpret_cast<__m128i*>(weighted.bytes[1] + 16), hundreds_);
    _mm_store_si128(reinterpret_cast<__m128i*>(weighted.bytes[2] + 16), sixteens_);
  }

  SievedChunk operator()(const char* chunk, Carry& carry) {
    const __m128i lastSeparator = _mm_set1_epi8(' '), cr = _mm_set1_epi8('\r'),
                  lf = _mm_set1_epi8('\n'), zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9),
                  lowBytes = _mm_set1_epi16(0x00FF), highBytes = _mm_set1_epi16(-256),
                  highHalves = _mm_set1_epi8(static_cast<char>(0xF0));
    [[maybe_unused]] __m128i ten = _mm_set1_epi16(10), hundred = _mm_set1_epi16(100);
    // Kept as multipliers: one multiplication is cheaper than the shifts and additions the
    // compiler would put in their place.
    __asm__("" : "+x"(ten), "+x"(hundred));
    ChunkClasses classes;
    uint64_t wantedBits = 0;
    for (int quarter = 0; quarter < 4; ++quarter) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * quarter));
      const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastSeparator), bytes);
      const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
      const __m128i offsets = _mm_sub_epi8(bytes, zero);
      const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(offsets, nine), offsets);
      const unsigned at = 16 * static_cast<unsigned>(quarter);
      classes.separators |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(low))} << at;
      classes.lineEnds |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(ends))} << at;
      classes.nonDigits |= uint64_t{static_cast<uint16_t>(~_mm_movemask_epi8(isDigit))} << at;
      // Digit values are at most 9 and pairs at most 99, so the products of whole 16-bit
      // lanes keep low and high bytes apart where only one is taken.
      __m128i sums = _mm_and_si128(offsets, isDigit);
      if constexpr (kSteps >= 1) {
        const __m128i tens = _mm_mullo_epi16(sums, ten);
        sums = _mm_add_epi8(sums, MovedOn<1>(tens, tens_));
        tens_ = tens;
      }
      if constexpr (kSteps >= 2) {
        const __m128i hundreds =
            _mm_or_si128(_mm_and_si128(_mm_mullo_epi16(sums, hundred), lowBytes),
                         _mm_mullo_epi16(_mm_and_si128(sums, highBytes), hundred));
        sums = _mm_add_epi8(sums, MovedOn<2>(hundreds, hundreds_));
        hundreds_ = hundreds;
      }
      if constexpr (kSteps >= 3) {
        const __m128i sixteens = _mm_and_si128(_mm_slli_epi16(sums, 4), highHalves);
        sums = _mm_add_epi8(sums, MovedOn<4>(sixteens, sixteens_));
        sixteens_ = sixteens;
      }
      wantedBits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_sll_epi16(sums, count_)))}
                    << at;
    }
    return Decide<kSteps>(chunk, classes, wantedBits, everyNumber_, carry);
  }

 private:
  __m128i tens_, hundreds_, sixteens_, count_;
  uint64_t everyNumber_;
};

// Thirty-two characters moved `n` places on, the last ones of `before` coming in.
template <int n>
[[gnu::target("avx2")]] inline __m256i MovedOn(__m256i bytes, __m256i before) {
  return _mm256_alignr_epi8(bytes, _mm256_permute2x128_si256(before, bytes, 0x21), 16 - n);
}

// As Sse2Sieve, 32 characters at a time.
template <int kSteps>
class Avx2Sieve {
 public:
  [[gnu::target("avx2")]] Avx2Sieve(const Weighted& weighted, unsigned shift, uint64_t everyNumber)
      : count_(_mm_cvtsi32_si128(static_cast<int>(shift))), everyNumber_(everyNumber) {
    tens_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(weighted.bytes[0]));
    hundreds_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(weighted.bytes[1]));
    sixteens_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(weighted.bytes[2]));
  }
  [[gnu::target("avx2")]] void Save(Weighted& weighted) const {
    _mm256_store_si256(reinterpret_cast<__m256i*>(weighted.bytes[0]), tens_);
    _mm256_store_si256(reinterpret_cast<__m256i*>(weighted.bytes[1]), hundreds_);
    _mm256_store_si256(reinterpret_cast<__m256i*>(weighted.bytes[2]), sixteens_);
  }

  [[gnu::target("avx2")]] SievedChunk operator()(const char* chunk, Carry& carry) {
    const __m256i lastSeparator = _mm256_set1_epi8(' '), cr = _mm256_set1_epi8('\r'),
                  lf = _mm256_set1_epi8('\n'), zero = _mm256_set1_epi8('0'),
                  nine = _mm256_set1_epi8(9), lowBytes = _mm256_set1_epi16(0x00FF),
                  highBytes = _mm256_set1_epi16(-256),
                  highHalves = _mm256_set1_epi8(static_cast<char>(0xF0));
    [[maybe_unused]] __m256i ten = _mm256_set1_epi16(10), hundred = _mm256_set1_epi16(100);
    __asm__("" : "+x"(ten), "+x"(hundred));
    ChunkClasses classes;
    uint64_t wantedBits = 0;
    for (int half = 0; half < 2; ++half) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + 32 * half));
      const __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(bytes, lastSeparator), bytes);
      const __m256i ends =
          _mm256_or_si256(_mm256_cmpeq_epi8(bytes, cr), _mm256_cmpeq_epi8(bytes, lf));
      const __m256i offsets = _mm256_sub_epi8(bytes, zero);
      const __m256i isDigit = _mm256_cmpeq_epi8(_mm256_min_epu8(offsets, nine), offsets);
      const unsigned at = 32 * static_cast<unsigned>(half);
      classes.separators |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(low))} << at;
      classes.lineEnds |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(ends))} << at;
      classes.nonDigits |= uint64_t{static_cast<uint32_t>(~_mm256_movemask_epi8(isDigit))} << at;
      __m256i sums = _mm256_and_si256(offsets, isDigit);
      if constexpr (kSteps >= 1) {
        const __m256i tens = _mm256_mullo_epi16(sums, ten);
        sums = _mm256_add_epi8(sums, MovedOn<1>(tens, tens_));
        tens_ = tens;
      }
      if constexpr (kSteps >= 2) {
        const __m256i hundreds =
            _mm256_or_si256(_mm256_and_si256(_mm256_mullo_epi16(sums, hundred), lowBytes),
                            _mm256_mullo_epi16(_mm256_and_si256(sums, highBytes), hundred));
        sums = _mm256_add_epi8(sums, MovedOn<2>(hundreds, hundreds_));
        hundreds_ = hundreds;
      }
      if constexpr (kSteps >= 3) {
        const __m256i sixteens = _mm256_and_si256(_mm256_slli_epi16(sums, 4), highHalves);
        sums = _mm256_add_epi8(sums, MovedOn<4>(sixteens, sixteens_));
        sixteens_ = sixteens;
      }
      wantedBits |=
          uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_sll_epi16(sums, count_)))}
          << at;
    }
    return Decide<kSteps>(chunk, classes, wantedBits, everyNumber_, carry);
  }

 private:
  __m256i tens_, hundreds_, sixteens_;
  __m128i count_;
  uint64_t everyNumber_;
};

#endif

}  // namespace

SieveKind FastestSieveKind() {
#if defined(__SSE2__)
  static const SieveKind kind =
      __builtin_cpu_supports("avx2") ? SieveKind::kAvx2 : SieveKind::kSse2;
  return kind;
#else
  return SieveKind::kPortable;
#endif
}

ChunkSieve::ChunkSieve(uint16_t wanted, SieveKind kind)
    : kind_(kind),
      shift_(7 - static_cast<unsigned>(std::countr_zero(wanted | 0x80u))),
      everyNumber_(std::has_single_bit(wanted) && wanted < 0x80 ? 0 : ~uint64_t{0}),
      steps_(everyNumber_ != 0 ? 0 : std::bit_width(7u - shift_)) {}

// The chunks are walked with the one after at hand: an entry that starts in a chunk may end
// in the next.
template <typename Sieve>
inline std::size_t ChunkSieve::SkipWith(const char* text, std::size_t base, std::size_t end) {
  if (base >= end) return base;
  // Worked on in locals, which stay in registers. Only the verdicts are kept from chunk to
  // chunk; the chunk where the walk stops is classified again.
  Sieve sieve(weighted_, shift_, everyNumber_);
  Carry carry = carry_;
  EntryStartFinder before = primed_ ? nextStarts_ : carry.entryStarts;
  const SievedChunk first = primed_ ? next_ : sieve(text + base, carry);
  bool quiet = first.quiet, goesOn = first.goesOn;
  bool stopped = false;
  for (; base < end; base += 64) {
    const EntryStartFinder beforeNext = carry.entryStarts;
    const SievedChunk next = sieve(text + base + 64, carry);
    stopped = !quiet || (goesOn && !next.quiet);
    if (stopped) {
      current_.classes = ClassifyChunk(text + base);
      current_.starts = before.Starts(current_.classes);
      current_.goesOn = goesOn;
      current_.quiet = quiet;
    }
    quiet = next.quiet;
    goesOn = next.goesOn;
    before = beforeNext;
    if (stopped) break;
  }
  // The chunk after the last one looked at is kept by its verdicts alone, so that fewer
  // values live through the loop; its classes and starts are found again.
  next_.classes = ClassifyChunk(text + base + (stopped ? 64 : 0));
  next_.starts = EntryStartFinder(before).Starts(next_.classes);
  next_.goesOn = goesOn;
  next_.quiet = quiet;
  nextStarts_ = before;
  primed_ = true;
  sieve.Save(weighted_);
  carry_ = carry;
  return base;
}

template <template <int> typename Sieve>
inline std::size_t ChunkSieve::SkipBySteps(const char* text, std::size_t base, std::size_t end) {
  switch (steps_) {
    case 0:
      return SkipWith<Sieve<0>>(text, base, end);
    case 1:
      return SkipWith<Sieve<1>>(text, base, end);
    case 2:
      return SkipWith<Sieve<2>>(text, base, end);
    default:
      return SkipWith<Sieve<3>>(text, base, end);
  }
}

#if defined(__SSE2__)
[[gnu::target("avx2"), gnu::flatten]] std::size_t ChunkSieve::SkipAvx2(const char* text,
                                                                       std::size_t base,
                                                                       std::size_t end) {
  return SkipBySteps<Avx2Sieve>(text, base, end);
}
#endif

std::size_t ChunkSieve::Skip(const char* text, std::size_t base, std::size_t end) {
  switch (kind_) {
#if defined(__SSE2__)
    case SieveKind::kAvx2:
      return SkipAvx2(text, base, end);
    case SieveKind::kSse2:
      return SkipBySteps<Sse2Sieve>(text, base, end);
#endif
    default:
      return SkipBySteps<PortableSieve>(text, base, end);
  }
}

}  // namespace vorbix
