#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/short_string.h"
#include "lexicon/word_forms.h"

namespace vorbix {

// A text line is rescanned at most this often, so a value that brought markers back could
// not keep the passes going for ever.
inline constexpr int kMaxReplacementPasses = 255;

// The byte values of a set of markers, so that plain characters are passed over at once.
class MarkerSet {
 public:
  explicit MarkerSet(std::string_view markers) {
    for (char c : markers) bits_[Byte(c) / 64] |= uint64_t{1} << (Byte(c) % 64);
  }
  bool Has(char c) const { return (bits_[Byte(c) / 64] >> (Byte(c) % 64) & 1) != 0; }

 private:
  static unsigned Byte(char c) { return static_cast<unsigned char>(c); }
  uint64_t bits_[4] = {};
};

// Replaces the marker characters of a text in passes. A pass scans the positions the text
// had when it began; at each it notes whether a "[" stands just before, then tests the
// character against the markers in their order, each test seeing what the previous one
// left. A match with markers[k] puts replace(k) in the marker's place, or WithArticle of it
// in place of the "[" and the marker. Passes stop after one that replaced nothing, or after
// kMaxReplacementPasses. Every step keeps at most 255 characters.
template <typename Replace>
Text ReplaceMarkers(Text text, std::string_view markers, Replace&& replace) {
  const MarkerSet markerSet(markers);
  for (int pass = 0; pass < kMaxReplacementPasses; ++pass) {
    bool replaced = false;
    const std::size_t passLength = text.size();
    for (std::size_t i = 0; i < passLength && i < text.size(); ++i) {
      if (!markerSet.Has(text[i])) continue;  // no test below could match
      const bool bracket = i > 0 && text[i - 1] == '[';
      for (std::size_t k = 0; k < markers.size(); ++k) {
        if (i >= text.size() || text[i] != markers[k]) continue;
        Text value = replace(k);
        if (bracket) value = WithArticle(value.view());
        std::size_t start = bracket ? i - 1 : i;
        text = Text(text.view().substr(0, start)) + value + text.view().substr(i + 1);
        replaced = true;
      }
    }
    if (!replaced) break;
  }
  return text;
}

}  // namespace vorbix
