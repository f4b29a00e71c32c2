#include "common/utf8_cut.h"

#include <cstdint>

namespace vorbix {
namespace {

uint8_t Byte(char c) {
  return static_cast<uint8_t>(c);
}

bool IsContinuation(uint8_t byte) {
  return byte >= 0x80 && byte <= 0xBF;
}

// The length of the sequence a lead byte opens, 0 for a byte that opens none.
std::size_t SequenceLength(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The range the byte after a lead may take: narrower after the leads whose full range would
// allow overlong forms (E0, F0), surrogates (ED) or code points above U+10FFFF (F4).
bool FitsAfterLead(uint8_t lead, uint8_t second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return IsContinuation(second);
  }
}

// Whether the bytes from the lead on form one whole valid sequence.
bool IsWholeSequence(std::string_view bytes) {
  std::size_t length = SequenceLength(Byte(bytes[0]));
  if (length == 0 || bytes.size() < length) return false;
  if (!FitsAfterLead(Byte(bytes[0]), Byte(bytes[1]))) return false;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(Byte(bytes[i]))) return false;
  }
  return true;
}

}  // namespace

std::size_t Utf8BytesToDrop(std::string_view kept, std::string_view cutOff) {
  if (cutOff.empty() || !IsContinuation(Byte(cutOff[0]))) return 0;
  // The lead lies at most three bytes back, with only continuation bytes after it.
  for (std::size_t back = 1; back <= 3 && back <= kept.size(); ++back) {
    uint8_t byte = Byte(kept[kept.size() - back]);
    if (IsContinuation(byte)) continue;
    std::size_t length = SequenceLength(byte);
    if (length <= back) return 0;
    char window[4];
    std::size_t have = 0;
    for (std::size_t i = kept.size() - back; i < kept.size(); ++i) window[have++] = kept[i];
    for (std::size_t i = 0; i < cutOff.size() && have < length; ++i) window[have++] = cutOff[i];
    return IsWholeSequence(std::string_view(window, have)) ? back : 0;
  }
  return 0;
}

std::size_t Utf8CutLength(std::string_view text, std::size_t capacity) {
  if (text.size() <= capacity) return text.size();
  return capacity - Utf8BytesToDrop(text.substr(0, capacity), text.substr(capacity));
}

}  // namespace vorbix
