/*
 * Reads the entry that the in-place pass leaves at the buffer's end: FindEntry must first reach
 * its number, then ReadEntry gathers it across refills.
 */
#include "chooser/dictionary_reader.h"

namespace vorbix {

bool DictionaryReader::FindEntry() {
  for (std::string_view buffered = text_.Buffered(); !buffered.empty();
       buffered = text_.Buffered()) {
    std::size_t start = 0;
    while (start < buffered.size() && IsSeparator(buffered[start])) ++start;
    text_.Skip(start);
    if (start < buffered.size()) return true;
  }
  return false;
}

int DictionaryReader::ReadEntry(uint16_t& mask, std::string_view& rest) {
  Text number;
  bool tooLong = false;
  for (int c = text_.Peek(); c != TextReader::kEnd && !IsSeparator(static_cast<char>(c));
       c = text_.Peek()) {
    tooLong = tooLong || number.size() == Text::kCapacity;
    number.Append(static_cast<char>(c));
    text_.Skip();
  }
  if (tooLong || !ReadMask(number.view(), false, mask)) {
    // A failed read can cut a number short, so its error comes before the invalid-number one.
    return text_.error() != 0 ? text_.error() : kErrorInvalidNumber;
  }
  line_ = text_.ReadLine();
  // Views line_, so the next entry read here overwrites it.
  rest = line_.view();
  return 0;
}

}  // namespace vorbix
