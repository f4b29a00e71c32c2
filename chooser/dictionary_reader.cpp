#include "chooser/dictionary_reader.h"

#include "common/number_reader.h"
#include "common/runtime_error.h"
#include "common/text_helpers.h"

namespace vorbix {
namespace {

constexpr int kLastSeparator = ' ';

}  // namespace

bool DictionaryReader::FindEntry() {
  for (int c = text_.Peek(); c != TextReader::kEnd; c = text_.Peek()) {
    if (c > kLastSeparator) return true;
    text_.Skip();
  }
  return false;
}

int DictionaryReader::ReadEntry(DictionaryEntry& entry) {
  // The number is the whole run of characters above the blank, so "5word" is no number.
  Text number;
  bool tooLong = false;
  for (int c = text_.Peek(); c != TextReader::kEnd && c > kLastSeparator; c = text_.Peek()) {
    tooLong = tooLong || number.size() == Text::kCapacity;
    number.Append(static_cast<char>(c));
    text_.Skip();
  }
  NumberReading reading = ReadNumber(number.view());
  if (!reading.ok || tooLong) return error() != 0 ? error() : kErrorInvalidNumber;
  entry.mask = static_cast<uint16_t>(static_cast<uint32_t>(reading.value));
  entry.word = Trim(text_.ReadLine().view());
  return 0;
}

}  // namespace vorbix
