#pragma once

#include <cstdint>
#include <string_view>

#include "common/file_system.h"
#include "common/short_string.h"
#include "common/text_reader.h"

namespace vorbix {

// One dictionary entry: the bit mask of the categories the word may serve, and the rest of
// its line (at most 255 characters, not yet trimmed), valid until the next read.
struct DictionaryEntry {
  uint16_t mask = 0;
  std::string_view rest;
};

// Reads dictionary entries one after another from a stream. An entry is a number (sign,
// decimal digits or "$" and hexadecimal digits) followed by the rest of its line.
class DictionaryReader {
 public:
  explicit DictionaryReader(InputFile& file) : text_(file) {}

  // Skips the blanks, tabs and line ends before the next entry; false when none is left.
  bool FindEntry() {
    std::string_view buffered = text_.Buffered();
    if (!buffered.empty() && static_cast<unsigned char>(buffered[0]) > ' ') return true;
    return FindEntryAfterSeparators();
  }
  // Reads the entry that FindEntry found: the low 16 bits of its number as the mask and the
  // rest of the line. Returns 0, or the invalid-number error when the run of characters
  // before the word is not a number.
  int ReadEntry(DictionaryEntry& entry);
  // The runtime error number of a failed read, 0 when every read succeeded.
  int error() const { return text_.error(); }

 private:
  bool FindEntryAfterSeparators();
  int ReadEntryAcrossRefills(DictionaryEntry& entry);

  TextReader text_;
  Text line_;  // the rest of an entry that did not lie whole in the buffer
};

}  // namespace vorbix
