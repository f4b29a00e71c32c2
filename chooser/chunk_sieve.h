#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "chooser/character_classes.h"
#include "chooser/decimal_words.h"

namespace vorbix {

// The dictionary is read seven times over, each pass for one category's bit, and in nearly
// every chunk of 64 characters no entry has that bit: the sieve judges such a chunk whole
// from four masks of its characters, and the reader reads only the chunks it stops at entry
// by entry.
//
// A worked chunk, the first of a text (CR shown as <, LF as >), and its masks, bit i under
// character i (1 set, . clear):
//
//   chunk          1024 cat<>5 emu<>384 owl<>256 yak<>128 ant<>4096 elk<>640 gnus<>
//   separators     ....1...11.1...11...1...11...1...11...1...11....1...11...1....11
//   lineEnds       ........11.....11.......11.......11.......11........11........11
//   digits         1111......1......111......111......111......1111......111.......
//   wanted, bit 0  1.........1......1.........1.......1..........1.................
//   wanted, bit 1  .11..............11.......1...........................1.........
//
// Every entry starts with a digit right after a line end, every number is digits up to a
// separator, no number is six digits long and none lies close behind another's digits. What
// decides is the "wanted" mask at the numbers' last digits, where its sum is the number's
// value modulo 256 (the other digits' sums are parts of it and count for nothing): for bit 0
// the 5 of "5 emu" has it, and the pass for bit 0 stops at this chunk; for bit 1 no last
// digit has it (1024 is 0 modulo 256), and the pass for bit 1 passes over it.

// How the sieve looks at the characters: a character at a time, 16 at a time, 32 at a time.
enum class SieveKind { kPortable, kSse2, kAvx2 };
// The fastest kind the processor has, the default.
SieveKind FastestSieveKind();
// Every kind the processor has, the portable one first and the fastest last.
std::vector<SieveKind> SieveKindsOfThisMachine();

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

// A chunk at which the sieve stops: its classes and its entries' starts.
struct SievedChunk {
  ChunkClasses classes;
  uint64_t starts = 0;  // the entries' first characters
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
  // What the sieve knows of the chunk at the next base.
  enum class NextChunk {
    // Nothing yet: the sieve judges it.
    kToJudge,
    // It begins among blanks after a line end, which the judgement does not follow to the
    // entries' starts: the sieve goes over it, to carry its masks on, and stops there.
    kStartsAmongBlanks,
    // The sieve went over it already, stopped there and backed up to the chunk before
    // (see SkipWith): it is read one by one as it is.
    kJudgedToRead,
  };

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
  NextChunk nextChunk_ = NextChunk::kToJudge;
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
    if ((DecimalValue(WordAt(chunkText + at), length) & wanted) != 0) return starts;
  }
  return 0;
}

}  // namespace vorbix
