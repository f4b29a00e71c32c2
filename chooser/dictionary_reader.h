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

  // Hands each entry to visit(mask, rest) in turn: the low 16 bits of its number and the
  // rest of its line without terminal control (at most 255 characters, untrimmed, valid
  // during the call). Stops
  // after an entry for which visit returns false, or at the end of the dictionary; later
  // entries are not read. Returns 0, the invalid-number error for an entry whose run of
  // characters before the word is not a number, or the error of a failed read.
  template <typename Visit>
  int ReadEntries(Visit&& visit);

 private:
  static_assert(TextReader::kReadAhead >= kScanWindow, "a window may reach past the text");

  // Reads the entries that lie whole in the buffered text, with at least one character
  // after their line end, in place: nearly all of them.
  template <typename Visit>
  int ReadBufferedEntries(Visit& visit, bool& goOn);
  // Skips the separators before the next entry; false when none is left.
  bool FindEntry();
  // The entry at the position, read a character at a time across refills.
  int ReadEntry(uint16_t& mask, std::string_view& rest);

  TextReader text_;
  Text line_;  // the rest of an entry read across refills or cleaned
};

template <typename Visit>
int DictionaryReader::ReadEntries(Visit&& visit) {
  for (bool goOn = true;;) {
    if (int error = ReadBufferedEntries(visit, goOn)) return error;
    if (!goOn) return 0;
    if (!FindEntry()) return text_.error();
    uint16_t mask = 0;
    std::string_view rest;
    if (int error = ReadEntry(mask, rest)) return error;
    if (!visit(mask, rest)) return 0;
  }
}

template <typename Visit>
int DictionaryReader::ReadBufferedEntries(Visit& visit, bool& goOn) {
  const std::string_view buffered = text_.Buffered();
  std::size_t at = 0;
  int error = 0;
  while (at < buffered.size()) {
    if (IsSeparator(buffered[at])) {
      ++at;
      continue;
    }
    std::string_view text = buffered.substr(at);
    std::size_t numberEnd, lineEnd;
    if (!LocateEntry(text, numberEnd, lineEnd)) break;
    uint16_t mask;
    if (!ReadMask(text.substr(0, numberEnd), true, mask)) {
      error = kErrorInvalidNumber;
      break;
    }
    at += lineEnd + 1;
    if (text[lineEnd] == '\r' && text[lineEnd + 1] == '\n') ++at;
    std::string_view rest = text.substr(numberEnd, lineEnd - numberEnd);
    if (MayHoldControlBytes(rest) && HasControlBytes(rest)) {
      line_ = WithoutTerminalControl(rest);
      rest = line_.view();
    }
    if (!visit(mask, rest.substr(0, std::min(rest.size(), Text::kCapacity)))) {
      goOn = false;
      break;
    }
  }
  text_.Skip(at);
  return error;
}

}  // namespace vorbix
