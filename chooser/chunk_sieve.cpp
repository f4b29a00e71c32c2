#include "chooser/chunk_sieve.h"

#include <array>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace vorbix {

namespace {

using Weighted = ChunkSieve::Weighted;

// A chunk's bits moved `by` (1 to 63) characters on, the chunk before's last bits coming in.
inline uint64_t ShiftIn(uint64_t bits, uint64_t before, unsigned by) {
  return bits << by | before >> (64 - by);
}

// Whether the last character of the chunk of these masks is a digit, whose number may go on
// in the next chunk.
inline bool EndsInDigit(const SieveMasks& masks) {
  return (masks.digits >> 63) != 0;
}

// Whether the chunk of these masks must be read entry by entry on its own account, given
// the masks of the chunk before. See ChunkSieve.
template <int kBit>
inline bool Flagged(const SieveMasks& masks, const SieveMasks& before) {
  const uint64_t afterLineEnd = ShiftIn(masks.lineEnds, before.lineEnds, 1);
  const uint64_t afterDigit = ShiftIn(masks.digits, before.digits, 1);
  // An entry that starts after blanks or with something other than a digit, and a number
  // that goes on with something other than a digit.
  uint64_t odd =
      ~masks.digits & ((afterLineEnd & ~masks.lineEnds) | (afterDigit & ~masks.separators));
  // A digit five characters after another: six digits in a row, whose numbers are read
  // one by one, and now and then two numbers close together.
  odd |= masks.digits & ShiftIn(masks.digits, before.digits, 5);
  // A run of digits that a separator ends, whose sum at its last digit has the wanted bit.
  odd |= ShiftIn(masks.wantedDigits, before.wantedDigits, 1) & masks.separators;
  // A digit 2 to k (at most 4) characters before a run of digits counts in the sums of a
  // number that short; the character right before the run is no digit.
  if constexpr (kBit >= 2) {
    uint64_t near = 0;
    [&]<unsigned... j>(std::integer_sequence<unsigned, j...>) {
      ((near |= ShiftIn(masks.digits, before.digits, j + 2)), ...);
    }
    (std::make_integer_sequence<unsigned, std::min(kBit, kSummedDigits - 1) - 1>{});
    odd |= near & masks.digits & ~afterDigit;
  }
  return odd != 0;
}

// The reference: a character at a time, the sums over the digits j = 0 to 4 characters
// before, modulo 256.
template <int kBit>
class PortableSieve {
 public:
  static constexpr int kWantedBit = kBit;
  explicit PortableSieve(const Weighted& weighted) { std::memcpy(values_, weighted.bytes[0], 8); }
  void Save(Weighted& weighted) const { std::memcpy(weighted.bytes[0], values_, 8); }

  SieveMasks operator()(const char* chunk) {
    constexpr uint8_t kPowersOfTen[kSummedDigits] = {1, 10, 100, 232, 16};
    SieveMasks masks;
    for (int i = 0; i < 64; ++i) {
      const bool digit = chunk[i] >= '0' && chunk[i] <= '9';
      values_[8 + i] = digit ? static_cast<uint8_t>(chunk[i] - '0') : 0;
      masks.separators |= uint64_t{IsSeparator(chunk[i])} << i;
      masks.lineEnds |= uint64_t{IsLineEnd(chunk[i])} << i;
      masks.digits |= uint64_t{digit} << i;
    }
    for (int i = 0; i < 64; ++i) {
      uint8_t sum = 0;
      for (int j = 0; j < kSummedDigits; ++j)
        sum = static_cast<uint8_t>(sum + kPowersOfTen[j] * values_[8 + i - j]);
      masks.wantedDigits |= uint64_t{(sum >> kBit) & 1u} << i;
    }
    masks.wantedDigits &= masks.digits;
    std::memmove(values_, values_ + 64, 8);
    return masks;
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

// Works out the weighted sums 16 characters at a time in doubling steps, each adding what
// the last step gave some characters before, multiplied by the power of ten that moves it
// there: 10 times the digit one before, then 100 times the pair two before; the fifth digit
// back adds 10^4 (16 modulo 256) times its value. The multiplied values of the chunk before
// are carried. A pass takes only the steps its bit needs: bit k, the digits j = 0 to k.
template <int kBit>
class Sse2Sieve {
  static constexpr int kSteps = kBit == 0 ? 0 : kBit == 1 ? 1 : 2;
  static constexpr int kShift = 7 - kBit;  // brings bit k to the top of a byte

 public:
  static constexpr int kWantedBit = kBit;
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

  SieveMasks operator()(const char* chunk) {
    const __m128i lastSeparator = _mm_set1_epi8(' '), cr = _mm_set1_epi8('\r'),
                  lf = _mm_set1_epi8('\n'), zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9),
                  lowBytes = _mm_set1_epi16(0x00FF), highBytes = _mm_set1_epi16(-256);
    [[maybe_unused]] __m128i ten = _mm_set1_epi16(10), hundred = _mm_set1_epi16(100);
    // Kept as multipliers: one multiplication is cheaper than the shifts and additions the
    // compiler would put in their place.
    __asm__("" : "+x"(ten), "+x"(hundred));
    SieveMasks masks;
    for (int quarter = 0; quarter < 4; ++quarter) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * quarter));
      const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastSeparator), bytes);
      const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
      const __m128i offsets = _mm_sub_epi8(bytes, zero);
      const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(offsets, nine), offsets);
      // Digit values are at most 9 and pairs at most 99, so the products of whole 16-bit
      // lanes keep low and high bytes apart where only one is taken.
      const __m128i digits = _mm_and_si128(offsets, isDigit);
      __m128i sums = digits;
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
      if constexpr (kBit >= 4) {
        // 16 times a digit stays within its byte.
        const __m128i sixteens = _mm_slli_epi16(digits, 4);
        sums = _mm_add_epi8(sums, MovedOn<4>(sixteens, sixteens_));
        sixteens_ = sixteens;
      }
      const __m128i wanted = _mm_and_si128(_mm_slli_epi16(sums, kShift), isDigit);
      const unsigned at = 16 * static_cast<unsigned>(quarter);
      masks.separators |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(low))} << at;
      masks.lineEnds |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(ends))} << at;
      masks.digits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(isDigit))} << at;
      masks.wantedDigits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(wanted))} << at;
    }
    return masks;
  }

 private:
  __m128i tens_, hundreds_, sixteens_;
};

// Thirty-two characters moved `n` places on, the last ones of `before` coming in, given
// as the halves that `Straddling` makes of the two.
template <int n>
[[gnu::target("avx2,bmi,bmi2")]] inline __m256i MovedOn(__m256i bytes, __m256i straddling) {
  return _mm256_alignr_epi8(bytes, straddling, 16 - n);
}
// The last half of `before` and the first of `bytes`.
[[gnu::target("avx2,bmi,bmi2")]] inline __m256i Straddling(__m256i before, __m256i bytes) {
  return _mm256_permute2x128_si256(before, bytes, 0x21);
}

// A digit value times 10^j modulo 256 for the digits 0 to 9 (0 for every other index): one
// look-up of a byte's low half. Row j - 1 for j = 1 to 3.
constexpr auto kTimesPowersOfTen = [] {
  std::array<std::array<uint8_t, 16>, kSummedDigits - 2> table{};
  unsigned power = 1;
  for (std::size_t j = 0; j < table.size(); ++j) {
    power = power * 10 % 256;
    for (unsigned digit = 0; digit < 10; ++digit) {
      table[j][digit] = static_cast<uint8_t>(digit * power % 256);
    }
  }
  return table;
}();

// As Sse2Sieve, 32 characters at a time, but the digits one to three before a character are
// looked up as their multiples of 10^j, the digits carried from the half before. Bit k needs
// the digits j = 0 to k before; bit 0 of a number is bit 0 of its last digit's character.
template <int kBit>
class Avx2Sieve {
  static constexpr int kTerms = std::min(kBit, kSummedDigits - 1);  // the powers j = 1 to k
  static constexpr int kShift = 7 - kBit;  // brings bit k to the top of a byte

 public:
  static constexpr int kWantedBit = kBit;
  [[gnu::target("avx2,bmi,bmi2")]] explicit Avx2Sieve(const Weighted& weighted) {
    digits_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(weighted.bytes[0]));
    for (int j = 1; j <= std::min(kTerms, 3); ++j) {
      powers_[j - 1] = _mm256_broadcastsi128_si256(
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTimesPowersOfTen[j - 1].data())));
    }
  }
  [[gnu::target("avx2,bmi,bmi2")]] void Save(Weighted& weighted) const {
    _mm256_store_si256(reinterpret_cast<__m256i*>(weighted.bytes[0]), digits_);
  }

  [[gnu::target("avx2,bmi,bmi2")]] SieveMasks operator()(const char* chunk) {
    const __m256i lastSeparator = _mm256_set1_epi8(' '), zero = _mm256_set1_epi8('0'),
                  nine = _mm256_set1_epi8(9);
    // CR and LF stand at their own low halves, every other place holds a byte whose low half
    // is not its place, so that only CR and LF look up themselves (bytes from 128 up look
    // up 0).
    const __m256i lineEnds =
        _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, '\n', -1, -1, '\r', -1, -1, -1, -1,
                         -1, -1, -1, -1, -1, -1, -1, -1, '\n', -1, -1, '\r', -1, -1);
    SieveMasks masks;
    for (int half = 0; half < 2; ++half) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + 32 * half));
      const __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(bytes, lastSeparator), bytes);
      const __m256i ends = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(lineEnds, bytes), bytes);
      const __m256i offsets = _mm256_sub_epi8(bytes, zero);
      const __m256i isDigit = _mm256_cmpeq_epi8(_mm256_min_epu8(offsets, nine), offsets);
      __m256i sums = bytes;
      if constexpr (kBit > 0) {
        const __m256i digits = _mm256_and_si256(offsets, isDigit);
        const __m256i straddling = Straddling(digits_, digits);
        sums = digits;
        if constexpr (kTerms >= 1) sums = AddTerm<1>(sums, digits, straddling);
        if constexpr (kTerms >= 2) sums = AddTerm<2>(sums, digits, straddling);
        if constexpr (kTerms >= 3) sums = AddTerm<3>(sums, digits, straddling);
        if constexpr (kTerms >= 4) {
          // 16 times a digit, 10^4 modulo 256, stays within its byte.
          sums = _mm256_add_epi8(sums, _mm256_slli_epi16(MovedOn<4>(digits, straddling), 4));
        }
        digits_ = digits;
      }
      const unsigned at = 32 * static_cast<unsigned>(half);
      masks.separators |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(low))} << at;
      masks.lineEnds |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(ends))} << at;
      masks.digits |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(isDigit))} << at;
      masks.wantedDigits |=
          uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(sums, kShift)))}
          << at;
    }
    masks.wantedDigits &= masks.digits;
    return masks;
  }

 private:
  // The sums with 10^j times the digit j characters before.
  template <int j>
  [[gnu::target("avx2,bmi,bmi2")]] __m256i AddTerm(__m256i sums, __m256i digits,
                                                   __m256i straddling) const {
    return _mm256_add_epi8(sums,
                           _mm256_shuffle_epi8(powers_[j - 1], MovedOn<j>(digits, straddling)));
  }

  __m256i digits_;
  __m256i powers_[kSummedDigits - 2];  // kTimesPowersOfTen, rows 1 to 3
};

#endif

}  // namespace

SieveKind FastestSieveKind() {
#if defined(__SSE2__)
  static const SieveKind kind = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                                        __builtin_cpu_supports("bmi2")
                                    ? SieveKind::kAvx2
                                    : SieveKind::kSse2;
  return kind;
#else
  return SieveKind::kPortable;
#endif
}

std::vector<SieveKind> SieveKindsOfThisMachine() {
  std::vector<SieveKind> kinds = {SieveKind::kPortable};
#if defined(__SSE2__)
  kinds.push_back(SieveKind::kSse2);
  if (FastestSieveKind() == SieveKind::kAvx2) kinds.push_back(SieveKind::kAvx2);
#endif
  return kinds;
}

ChunkSieve::ChunkSieve(uint16_t wanted, SieveKind kind)
    : kind_(kind),
      bit_(std::has_single_bit(wanted) && wanted < 0x80 ? std::countr_zero(wanted) : 7) {
  // The text begins as if a line had just ended.
  carry_.lineEnds = uint64_t{1} << 63;
}

void ChunkSieve::StopAt(const char* text, std::size_t base, uint64_t entryCarry) {
  current_.classes = ClassifyChunk(text + base);
  EntryStartFinder finder(entryCarry);
  current_.starts = finder.Starts(current_.classes);
  entryCarry_ = finder.carry();
  const bool amongBlanks = entryCarry_ != 0 && (current_.classes.lineEnds >> 63) == 0;
  nextChunk_ = amongBlanks ? NextChunk::kStartsAmongBlanks : NextChunk::kToJudge;
  next_.classes = ClassifyChunk(text + base + 64);
  next_.starts = EntryStartFinder(entryCarry_).Starts(next_.classes);
}

namespace {

// The sieve's walk over the chunks from a base on, kept in locals (registers) while it runs.
struct SieveWalk {
  std::size_t base = 0;  // the chunk judged last
  SieveMasks before;     // the masks of the chunk before it
  SieveMasks masks;      // its own
  bool toRead = false;   // it must be read one by one
};

// Judges chunk after chunk from `base` on, the chunk before it having the masks `before`,
// up to the first that must be read one by one (at once when `readFirst`), or to the first
// at `end` or past it, which is judged only for the number that may go on into it.
template <int kBit, typename Sieve>
[[gnu::always_inline]] inline SieveWalk WalkToChunkToRead(Sieve& sieve, const char* text,
                                                          std::size_t base, std::size_t end,
                                                          const SieveMasks& before,
                                                          bool readFirst) {
  SieveWalk walk{base, before, sieve(text + base), false};
  walk.toRead = readFirst || Flagged<kBit>(walk.masks, walk.before);
  while (!walk.toRead) {
    walk.before = walk.masks;
    walk.base += 64;
    walk.masks = sieve(text + walk.base);
    walk.toRead = Flagged<kBit>(walk.masks, walk.before);
    if (walk.base >= end) {
      walk.toRead = walk.toRead && EndsInDigit(walk.before);
      break;
    }
  }
  return walk;
}

}  // namespace

// Backing up: the reader walks a stopped chunk from entry start to entry start and reads
// each number whole from where it starts, so an entry belongs to the chunk it starts in.
// When the chunk found to be read goes on with a number whose first digits end a chunk
// that was passed over, the sieve backs up and stops at that chunk, and the next call
// stops at the chunk found at once, judged already. For bit 0, say, chunk 64 passed over
// ends "...\r\n12" and chunk 128 begins "345 x\r\n": at its 5 the sum is odd, so chunk
// 128 is found, but the entry 12345 starts in chunk 64, which the sieve stops at first.
// The chunk at the first base needs no backing up: the one before it was stopped at.
template <typename Sieve>
inline std::size_t ChunkSieve::SkipWith(const char* text, std::size_t base, std::size_t end) {
  if (base >= end) return base;
  if (nextChunk_ == NextChunk::kJudgedToRead) {
    StopAt(text, base, entryCarry_);
    return base;
  }
  Sieve sieve(weighted_);
  SieveWalk walk = WalkToChunkToRead<Sieve::kWantedBit>(
      sieve, text, base, end, carry_, nextChunk_ == NextChunk::kStartsAmongBlanks);
  sieve.Save(weighted_);
  carry_ = walk.masks;
  // A chunk passed over has no blanks after a line end: its last character alone tells how
  // the next begins.
  const auto entryCarryAt = [&](std::size_t at) -> uint64_t {
    return at == base ? entryCarry_ : IsLineEnd(text[at - 1]);
  };
  if (!walk.toRead) {
    entryCarry_ = entryCarryAt(walk.base);
    nextChunk_ = NextChunk::kToJudge;
    return walk.base;
  }
  const bool backUp = walk.base != base && EndsInDigit(walk.before);
  if (backUp) walk.base -= 64;
  StopAt(text, walk.base, entryCarryAt(walk.base));
  if (backUp) nextChunk_ = NextChunk::kJudgedToRead;
  return walk.base;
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
    default:
      return SkipWith<Sieve<6>>(text, base, end);
  }
}

#if defined(__SSE2__)
[[gnu::target("avx2,bmi,bmi2"), gnu::flatten]] std::size_t ChunkSieve::SkipAvx2(const char* text,
                                                                                std::size_t base,
                                                                                std::size_t end) {
  return SkipByBit<Avx2Sieve>(text, base, end);
}
#endif

std::size_t ChunkSieve::Skip(const char* text, std::size_t base, std::size_t end) {
  if (bit_ > 6) {
    // Every number counts: every chunk is read entry by entry.
    if (base < end) StopAt(text, base, entryCarry_);
    return base;
  }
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
