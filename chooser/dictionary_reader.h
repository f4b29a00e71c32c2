#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "chooser/dictionary_scan.h"
#include "common/file_system.h"
#include "common/runtime_error.h"
#include "common/short_string.h"
#include "common/terminal_control.h"
#include "common/text_reader.h"

namespace vorbix {

// Reads dictionary entries one after another from a stream. An entry is a number (sign,
// decimal digits or "$" and hexadecimal digits) after any blanks, tabs and line ends,
// followed by the rest of its line.
class DictionaryReader {
 public:
  explicit DictionaryReader(InputFile& file) : text_(file) {}

  // Hands each entry whose mask shares a bit with `wanted` to visit(mask, rest) in turn:
  // the low 16 bits of its number and the rest of its line without terminal control (at
  // most 255 characters, untrimmed, valid during the call). Stops after an entry for which
  // visit returns false, or at the end of the dictionary; later entries are not read.
  // Returns 0, the invalid-number error for an entry (wanted or not) whose run of
  // characters before the word is not a number, or the error of a failed read.
  template <typename Visit>
  int ReadEntries(uint16_t wanted, Visit&& visit);

 private:
  static_assert(TextReader::kReadAhead >= kScanWindow, "a window may reach past the text");

  // Reads the entries that lie whole in the buffered text, with at least one character
  // after their line end, in place: nearly all of them.
  template <typename Visit>
  int ReadBufferedEntries(uint16_t wanted, Visit& visit, bool& goOn);
  // Skips the separators before the next entry; false when none is left.
  bool FindEntry();
  // The entry at the position, read a character at a time across refills.
  int ReadEntry(uint16_t& mask, std::string_view& rest);

  TextReader text_;
  CharacterMaps maps_;  // of the buffered text
  Text line_;           // the rest of an entry read across refills or cleaned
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
  maps_.Map(buffered);
  // The entries before the last line end that has a character after it lie whole in the
  // buffer; the first one after it may go on after the buffer's end.
  const std::size_t whole = buffered.size() < 2 ? 0 : maps_.LastLineEndBefore(buffered.size() - 1);
  for (std::size_t word = 0; word * 64 < whole; ++word) {
    uint64_t starts = maps_.EntryStarts(word);
    if (whole - word * 64 < 64) starts &= (uint64_t{1} << (whole - word * 64)) - 1;
    for (; starts != 0; starts &= starts - 1) {
      const std::size_t at = word * 64 + static_cast<std::size_t>(std::countr_zero(starts));
      // Nearly every number is one to eight digits up to a separator.
      std::size_t numberEnd = maps_.NextNonDigit(at);
      uint16_t mask;
      if (numberEnd - at <= 8 && IsSeparator(text[numberEnd])) {
        mask = static_cast<uint16_t>(
            DecimalValue(FirstEightOf(buffered.substr(at), true), numberEnd - at));
      } else {
        numberEnd = maps_.NextSeparator(at);
        if (!ReadAnyMask(std::string_view(text + at, numberEnd - at), mask)) {
          text_.Skip(at);
          return kErrorInvalidNumber;
        }
      }
      if ((mask & wanted) == 0) continue;
      const std::size_t lineEnd = maps_.NextLineEnd(numberEnd);
      std::string_view rest(text + numberEnd, lineEnd - numberEnd);
      if (MayHoldControlBytes(rest) && HasControlBytes(rest)) {
        line_ = WithoutTerminalControl(rest);
        rest = line_.view();
      }
      if (!visit(mask, rest.substr(0, std::min(rest.size(), Text::kCapacity)))) {
        text_.Skip(lineEnd + 1);
        goOn = false;
        return 0;
      }
    }
  }
  text_.Skip(maps_.NextEntry(whole));
  return 0;
}

}  // namespace vorbix
