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

// The weighted-sum steps that wanted bit k (7: every number counts) needs: bit k of a number
// depends on its last k + 1 digits, so sums over 2^steps digits, at least k + 1.
constexpr int StepsFor(int bit) {
  return bit == 7 ? 0 : std::bit_width(static_cast<unsigned>(bit));
}
// The characters whose weighted sums have the wanted bit, from those found; every one when
// every number counts.
template <int kBit>
constexpr uint64_t Wanted(uint64_t found) {
  return kBit == 7 ? ~uint64_t{0} : found;
}

// The sieve's decision on the chunk at `text` from its classes and `wantedBits`, the characters
// whose weighted digit sums have the wanted bit, the sums taken over 2^kSteps characters;
// carries the bit masks on to the next chunk.
template <int kSteps>
inline SievedChunk Decide(const char* text, const ChunkClasses& classes, uint64_t wantedBits,
                          Carry& carry) {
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
template <int kBit>
class PortableSieve {
 public:
  explicit PortableSieve(const Weighted& weighted) { std::memcpy(values_, weighted.bytes[0], 8); }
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
      wantedBits |= uint64_t{(sum >> kBit) & 1u} << i;
    }
    std::memmove(values_, values_ + 64, 8);
    const CharacterClasses low = ClassifyWindowPortably(chunk),
                           high = ClassifyWindowPortably(chunk + kScanWindow);
    const ChunkClasses classes{low.separators | uint64_t{high.separators} << 32,
                               low.lineEnds | uint64_t{high.lineEnds} << 32,
                               low.nonDigits | uint64_t{high.nonDigits} << 32};
    return Decide<StepsFor(kBit)>(chunk, classes, Wanted<kBit>(wantedBits), carry);
  }

 private:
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
template <int kBit>
class Sse2Sieve {
  static constexpr int kSteps = StepsFor(kBit);
  static constexpr int kShift = 7 - kBit % 7;  // brings bit k to the top of a byte

 public:
  explicit Sse2Sieve(const Weighted& weighted) {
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
      wantedBits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(sums, kShift)))}
                    << at;
    }
    return Decide<StepsFor(kBit)>(chunk, classes, Wanted<kBit>(wantedBits), carry);
  }

 private:
  __m128i tens_, hundreds_, sixteens_;
};

// Thirty-two characters moved `n` places on, the last ones of `before` coming in.
template <int n>
[[gnu::target("avx2")]] inline __m256i MovedOn(__m256i bytes, __m256i before) {
  return _mm256_alignr_epi8(bytes, _mm256_permute2x128_si256(before, bytes, 0x21), 16 - n);
}

// A digit value times 10^j modulo 256, for the digits 0 to 9 (0 for every other index): one
// look-up of a byte's low half.
[[gnu::target("avx2")]] inline __m256i TimesPowerOfTen(int j) {
  alignas(16) uint8_t table[16] = {};
  unsigned power = 1;
  for (int i = 0; i < j; ++i) power = power * 10 % 256;
  for (unsigned digit = 0; digit < 10; ++digit) table[digit] = static_cast<uint8_t>(digit * power);
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

// As Sse2Sieve, 32 characters at a time, but the digits one to four before a character are
// looked up as their multiples of 10^j, the digits carried from the half before; only the
// sums of the bits 5 and 6 take the step of 10^4 times the four four before. Bit k needs the
// digits j = 0 to k before.
template <int kBit>
class Avx2Sieve {
  static constexpr int kTerms = kBit == 7 ? 0 : kBit;  // the powers j = 1 to k
  static constexpr int kShift = 7 - kBit % 7;          // brings bit k to the top of a byte

 public:
  [[gnu::target("avx2")]] explicit Avx2Sieve(const Weighted& weighted) {
    digits_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(weighted.bytes[0]));
    sixteens_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(weighted.bytes[2]));
    for (int j = 1; j <= 4; ++j) powers_[j - 1] = TimesPowerOfTen(j);
  }
  [[gnu::target("avx2")]] void Save(Weighted& weighted) const {
    _mm256_store_si256(reinterpret_cast<__m256i*>(weighted.bytes[0]), digits_);
    _mm256_store_si256(reinterpret_cast<__m256i*>(weighted.bytes[2]), sixteens_);
  }

  [[gnu::target("avx2")]] SievedChunk operator()(const char* chunk, Carry& carry) {
    const __m256i lastSeparator = _mm256_set1_epi8(' '), cr = _mm256_set1_epi8('\r'),
                  lf = _mm256_set1_epi8('\n'), zero = _mm256_set1_epi8('0'),
                  nine = _mm256_set1_epi8(9),
                  highHalves = _mm256_set1_epi8(static_cast<char>(0xF0));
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
      const __m256i digits = _mm256_and_si256(offsets, isDigit);
      __m256i sums = digits;
      if constexpr (kTerms >= 1) sums = AddTerm<1>(sums, digits);
      if constexpr (kTerms >= 2) sums = AddTerm<2>(sums, digits);
      if constexpr (kTerms >= 3) sums = AddTerm<3>(sums, digits);
      if constexpr (kTerms == 4) sums = AddTerm<4>(sums, digits);
      if constexpr (kTerms >= 5) {
        const __m256i sixteens = _mm256_and_si256(_mm256_slli_epi16(sums, 4), highHalves);
        sums = _mm256_add_epi8(sums, MovedOn<4>(sixteens, sixteens_));
        sixteens_ = sixteens;
      }
      digits_ = digits;
      wantedBits |=
          uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(sums, kShift)))}
          << at;
    }
    return Decide<StepsFor(kBit)>(chunk, classes, Wanted<kBit>(wantedBits), carry);
  }

 private:
  // The sums with 10^j times the digit j characters before.
  template <int j>
  [[gnu::target("avx2")]] __m256i AddTerm(__m256i sums, __m256i digits) const {
    return _mm256_add_epi8(sums, _mm256_shuffle_epi8(powers_[j - 1], MovedOn<j>(digits, digits_)));
  }

  __m256i digits_, sixteens_;
  __m256i powers_[4];  // TimesPowerOfTen(1) to (4)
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
      bit_(std::has_single_bit(wanted) && wanted < 0x80 ? std::countr_zero(wanted) : 7) {}

// The chunks are walked with the one after at hand: an entry that starts in a chunk may end
// in the next.
template <typename Sieve>
inline std::size_t ChunkSieve::SkipWith(const char* text, std::size_t base, std::size_t end) {
  if (base >= end) return base;
  // Worked on in locals, which stay in registers. Only the verdicts are kept from chunk to
  // chunk; the chunk where the walk stops is classified again.
  Sieve sieve(weighted_);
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
inline std::size_t ChunkSieve::SkipByBit(const char* text, std::size_t base, std::size_t end) {
  switch (bit_) {
    case 0:
      return SkipWith<Sieve<0>>(text, base, end);
    case 1:
      return SkipWith<Sieve<1>>(text, base, end);
    case 2:
      return SkipWith<Sieve<2>>(text, base, end);
    case 3:
      return SkipWith<Sieve<3>>(text, base, end);
    case 4:
      return SkipWith<Sieve<4>>(text, base, end);
    case 5:
      return SkipWith<Sieve<5>>(text, base, end);
    case 6:
      return SkipWith<Sieve<6>>(text, base, end);
    default:
      return SkipWith<Sieve<7>>(text, base, end);
  }
}

#if defined(__SSE2__)
[[gnu::target("avx2"), gnu::flatten]] std::size_t ChunkSieve::SkipAvx2(const char* text,
                                                                       std::size_t base,
                                                                       std::size_t end) {
  return SkipByBit<Avx2Sieve>(text, base, end);
}
#endif

std::size_t ChunkSieve::Skip(const char* text, std::size_t base, std::size_t end) {
  switch (kind_) {
#if defined(__SSE2__)
    case SieveKind::kAvx2:
      return SkipAvx2(text, base, end);
    case SieveKind::kSse2:
      return SkipByBit<Sse2Sieve>(text, base, end);
#endif
    default:
      return SkipByBit<PortableSieve>(text, base, end);
  }
}

}  // namespace vorbix
