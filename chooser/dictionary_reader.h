#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "chooser/chunk_sieve.h"
#include "common/file_system.h"
#include "common/runtime_error.h"
#include "common/short_string.h"
#include "common/terminal_control.h"
#include "common/text_reader.h"
#include "common/utf8_cut.h"

namespace vorbix {

// Reads dictionary entries one after another from a stream. An entry is a number (sign,
// decimal digits or "$" and hexadecimal digits) after any blanks, tabs and line ends,
// followed by the rest of its line.
class DictionaryReader {
 public:
  // Each pass judges chunks with a sieve of the given kind; the kinds differ only in
  // speed, and tests run every one the machine has.
  explicit DictionaryReader(InputFile& file, SieveKind sieveKind = FastestSieveKind())
      : text_(file, kBlockSize), sieveKind_(sieveKind) {}

  // Hands each entry whose mask shares a bit with `wanted` to visit(mask, rest) in turn:
  // the low 16 bits of its number and the rest of its line without terminal control (at
  // most 255 characters, untrimmed, valid during the call). Stops after an entry for which
  // visit returns false, or at the end of the dictionary; later entries are not read.
  // Returns 0, the invalid-number error for an entry (wanted or not) whose run of
  // characters before the word is not a number, or the error of a failed read.
  template <typename Visit>
  int ReadEntries(uint16_t wanted, Visit&& visit);

 private:
  // Blocks of 64 KiB: few reads for a pass over the whole dictionary, and a block small
  // enough to stay in the cache while it is sieved (faster than 256 KiB here).
  static constexpr std::size_t kBlockSize = 1 << 16;
  static constexpr std::size_t kChunkSize = 64;
  // The chunk after the one walked may lie past the text's end.
  static_assert(TextReader::kReadAhead >= 2 * kChunkSize, "a chunk may reach past the text");

  // Reads the entries that lie whole in the buffered text, with at least one character
  // after their line end, in place: nearly all of them.
  template <typename Visit>
  int ReadBufferedEntries(uint16_t wanted, Visit& visit, bool& goOn);
  // Skips the separators before the next entry; false when none is left.
  bool FindEntry();
  // The entry at the position, read a character at a time across refills.
  int ReadEntry(uint16_t& mask, std::string_view& rest);

  TextReader text_;
  SieveKind sieveKind_;
  Text line_;  // the rest of an entry read across refills or cleaned
};

template <typename Visit>
int DictionaryReader::ReadEntries(uint16_t wanted, Visit&& visit) {
  for (bool goOn = true;;) {
    if (int error = ReadBufferedEntries(wanted, visit, goOn)) return error;
    if (!goOn) return 0;
    if (!FindEntry()) return text_.error();
    uint16_t mask = 0;
    std::string_view rest;
    if (int error = ReadEntry(mask, rest)) return error;
    if ((mask & wanted) != 0 && !visit(mask, rest)) return 0;
  }
}

template <typename Visit>
int DictionaryReader::ReadBufferedEntries(uint16_t wanted, Visit& visit, bool& goOn) {
  const std::string_view buffered = text_.Buffered();
  const char* const text = buffered.data();
  // The entries before the last line end that has a character after it lie whole in the
  // buffer; the first one after it may go on after the buffer's end.
  const std::size_t whole =
      buffered.size() < 2 ? 0 : LastLineEndBefore(buffered, buffered.size() - 1);
  // Chunks with no wanted entry and only plain numbers are passed over whole; the others
  // are walked from entry to entry, each with the next chunk at hand, so that a number
  // running on past a chunk's end is read as one.
  ChunkSieve sieve(wanted, sieveKind_);
  for (std::size_t base = sieve.Skip(text, 0, whole); base < whole;
       base = sieve.Skip(text, base + kChunkSize, whole)) {
    const ChunkClasses& chunk = sieve.current().classes;
    const ChunkClasses& next = sieve.next().classes;
    uint64_t starts = sieve.current().starts;
    if (whole - base < kChunkSize) starts &= (uint64_t{1} << (whole - base)) - 1;
    for (starts = SkipUnwanted(text + base, starts, chunk, next, wanted); starts != 0;
         starts = SkipUnwanted(text + base, starts & (starts - 1), chunk, next, wanted)) {
      const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(starts));
      const MaskReading reading = ReadMaskAt(buffered, at);
      if (!reading.mask) {
        text_.Skip(at);
        return kErrorInvalidNumber;
      }
      const std::size_t numberEnd = reading.end;
      const uint16_t mask = *reading.mask;
      if ((mask & wanted) == 0) continue;
      const std::size_t lineEnd = NextLineEnd(buffered, numberEnd);
      std::string_view rest(text + numberEnd, lineEnd - numberEnd);
      if (MayHoldControlBytes(rest) && HasControlBytes(rest)) {
        line_ = WithoutTerminalControl(rest);
        rest = line_.view();
      }
      if (rest.size() > Text::kCapacity)
        rest = rest.substr(0, Utf8CutLength(rest, Text::kCapacity));
      if (!visit(mask, rest)) {
        text_.Skip(lineEnd + 1);
        goOn = false;
        return 0;
      }
    }
  }
  std::size_t nextEntry = whole;
  while (nextEntry < buffered.size() && IsSeparator(text[nextEntry])) ++nextEntry;
  text_.Skip(nextEntry);
  return 0;
}

}  // namespace vorbix
