#include "chooser/dictionary_scan.h"

#include <cstring>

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

// An entry starts at the first non-separator after a line end, with only blanks (the
// separators that end no line) between them. One added to the start of a run of blanks
// carries through to the first character after the run; one right after a line end stays
// where it is, on that first character.
[[gnu::always_inline]] inline void CharacterMaps::MapWord(std::size_t word, const char* block,
                                                          bool& afterLineEnd, bool& amongBlanks) {
  CharacterClasses low = ClassifyWindow(block), high = ClassifyWindow(block + 32);
  const uint64_t separators = low.separators | uint64_t{high.separators} << 32;
  const uint64_t lineEnds = low.lineEnds | uint64_t{high.lineEnds} << 32;
  const uint64_t blanks = separators & ~lineEnds;
  const uint64_t carriedIn = uint64_t{afterLineEnd} | uint64_t{amongBlanks};
  uint64_t reached = 0;
  amongBlanks = __builtin_add_overflow(blanks, (lineEnds << 1) | carriedIn, &reached);
  afterLineEnd = (lineEnds >> 63) != 0;
  separators_[word] = separators;
  lineEnds_[word] = lineEnds;
  nonDigits_[word] = low.nonDigits | uint64_t{high.nonDigits} << 32;
  entryStarts_[word] = reached & ~separators;
}

void CharacterMaps::Map(std::string_view text) {
  size_ = text.size();
  words_ = (size_ + 63) / 64;
  if (separators_.size() < words_ + 1) {
    separators_.resize(words_ + 1);
    lineEnds_.resize(words_ + 1);
    nonDigits_.resize(words_ + 1);
    entryStarts_.resize(words_ + 1);
  }
  separators_[words_] = nonDigits_[words_] = ~uint64_t{0};
  lineEnds_[words_] = entryStarts_[words_] = 0;
  // The text begins as if a line had just ended.
  bool afterLineEnd = true, amongBlanks = false;
  const std::size_t whole = size_ / 64;
  for (std::size_t word = 0; word < whole; ++word) {
    MapWord(word, text.data() + 64 * word, afterLineEnd, amongBlanks);
  }
  if (whole == words_) return;
  // The last characters are copied behind zeros, which are separators and no line ends.
  char tail[64] = {};
  std::memcpy(tail, text.data() + 64 * whole, size_ % 64);
  MapWord(whole, tail, afterLineEnd, amongBlanks);
}

std::size_t CharacterMaps::NextFar(const uint64_t* words, std::size_t word) const {
  for (; word < words_; ++word) {
    if (words[word] != 0) {
      return std::min(word * 64 + static_cast<std::size_t>(std::countr_zero(words[word])), size_);
    }
  }
  return size_;
}

std::size_t CharacterMaps::LastLineEndBefore(std::size_t end) const {
  end = std::min(end, size_);
  for (std::size_t word = (end + 63) / 64; word-- > 0;) {
    uint64_t bits = lineEnds_[word];
    const std::size_t before = end - 64 * word;  // characters of this word before `end`
    if (before < 64) bits &= (uint64_t{1} << before) - 1;
    if (bits != 0) return word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits));
  }
  return 0;
}

bool ReadAnyMask(std::string_view number, uint16_t& mask) {
  if (number.size() > Text::kCapacity) return false;
  NumberReading reading = ReadNumber(number);
  mask = static_cast<uint16_t>(static_cast<uint32_t>(reading.value));
  return reading.ok;
}

}  // namespace vorbix
