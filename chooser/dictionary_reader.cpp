#include "chooser/dictionary_reader.h"

#include <algorithm>
#include <bit>

#include "chooser/dictionary_scan.h"
#include "common/number_reader.h"
#include "common/runtime_error.h"

namespace vorbix {
namespace {

static_assert(TextReader::kReadAhead >= kScanWindow, "a window may reach past the buffered text");

bool IsSeparator(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The mask of a number text, or false when it is no number; "5word" is no number, as the
// number is the whole run of characters above the blank.
bool ReadAnyMask(std::string_view number, uint16_t& mask) {
  if (number.size() > Text::kCapacity) return false;
  NumberReading reading = ReadNumber(number);
  mask = static_cast<uint16_t>(static_cast<uint32_t>(reading.value));
  return reading.ok;
}

// The same, with plain decimals, nearly every mask, read at once.
inline bool ReadMask(std::string_view number, bool readAhead, uint16_t& mask) {
  uint32_t value = 0;
  if (!ReadPlainDecimal(number, FirstEightOf(number, readAhead), value)) {
    return ReadAnyMask(number, mask);
  }
  mask = static_cast<uint16_t>(value);
  return true;
}

// Where the number of the entry at the start of the text ends, and where its line ends;
// false unless both lie in the text with at least one character after the line end.
bool LocateEntry(std::string_view text, std::size_t& numberEnd, std::size_t& lineEnd) {
  CharacterClasses classes = ClassifyWindow(text.data());
  uint32_t inText = text.size() >= kScanWindow ? ~0u : (1u << text.size()) - 1;
  uint32_t separators = classes.separators & inText;
  uint32_t lineEnds = classes.lineEnds & inText;
  if (separators != 0) {
    numberEnd = static_cast<std::size_t>(std::countr_zero(separators));
    lineEnds &= ~0u << numberEnd;
  }
  if (separators == 0 || lineEnds == 0) {
    // A long entry: the same search, a character at a time.
    numberEnd = 0;
    while (numberEnd < text.size() && !IsSeparator(text[numberEnd])) ++numberEnd;
    lineEnd = numberEnd;
    while (lineEnd < text.size() && !IsLineEnd(text[lineEnd])) ++lineEnd;
  } else {
    lineEnd = static_cast<std::size_t>(std::countr_zero(lineEnds));
  }
  return lineEnd + 1 < text.size();
}

}  // namespace

bool DictionaryReader::FindEntryAfterSeparators() {
  for (std::string_view buffered = text_.Buffered(); !buffered.empty();
       buffered = text_.Buffered()) {
    std::size_t start = 0;
    while (start < buffered.size() && IsSeparator(buffered[start])) ++start;
    text_.Skip(start);
    if (start < buffered.size()) return true;
  }
  return false;
}

// Most entries lie whole in the buffer, with at least one character after their line end
// so that taking the line end reads nothing more: those are read in place.
int DictionaryReader::ReadEntry(DictionaryEntry& entry) {
  std::string_view buffered = text_.Buffered();
  std::size_t numberEnd, lineEnd;
  if (!LocateEntry(buffered, numberEnd, lineEnd)) return ReadEntryAcrossRefills(entry);
  if (!ReadMask(buffered.substr(0, numberEnd), true, entry.mask)) return kErrorInvalidNumber;
  entry.rest = buffered.substr(numberEnd, std::min(lineEnd - numberEnd, Text::kCapacity));
  std::size_t next = lineEnd + 1;
  if (buffered[lineEnd] == '\r' && buffered[next] == '\n') ++next;
  text_.Skip(next);
  return 0;
}

int DictionaryReader::ReadEntryAcrossRefills(DictionaryEntry& entry) {
  Text number;
  bool tooLong = false;
  for (int c = text_.Peek(); c != TextReader::kEnd && !IsSeparator(static_cast<char>(c));
       c = text_.Peek()) {
    tooLong = tooLong || number.size() == Text::kCapacity;
    number.Append(static_cast<char>(c));
    text_.Skip();
  }
  if (tooLong || !ReadMask(number.view(), false, entry.mask)) {
    return error() != 0 ? error() : kErrorInvalidNumber;
  }
  line_ = text_.ReadLine();
  entry.rest = line_.view();
  return 0;
}

}  // namespace vorbix
