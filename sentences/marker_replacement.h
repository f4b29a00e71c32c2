#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/short_string.h"
#include "lexicon/word_forms.h"

namespace vorbix {

// A text line is rescanned at most this often, so a value that brought markers back could
// not keep the passes going for ever.
inline constexpr int kMaxReplacementPasses = 255;

// The place of each byte in an ordered set of distinct marker characters, so that plain
// characters are passed over at once and a match needs no search.
class MarkerTable {
 public:
  constexpr explicit MarkerTable(std::string_view markers) {
    for (std::size_t k = 0; k < markers.size(); ++k) {
      rank_[Byte(markers[k])] = static_cast<uint8_t>(k + 1);
    }
  }
  // The marker's place in the order counted from 1; 0 for a plain character.
  constexpr int Rank(char c) const { return rank_[Byte(c)]; }

 private:
  static constexpr unsigned Byte(char c) { return static_cast<unsigned char>(c); }
  uint8_t rank_[256] = {};
};

namespace marker_replacement_detail {

// The replacements at one marker position. The markers are tested in their order, each
// test seeing what the previous one left, so a replacement that begins with a later marker
// is replaced again at once, and one that begins with an earlier marker waits for the next
// pass. True when that left a marker at the position.
template <typename Replace>
bool ReplaceAt(Text& text, std::size_t i, bool bracket, int rank, const MarkerTable& markers,
               Replace& replace) {
  const std::size_t start = bracket ? i - 1 : i;
  for (;;) {
    auto&& value = replace(static_cast<std::size_t>(rank - 1));
    if (bracket) {
      text.Replace(start, i + 1, WithArticle(std::string_view(value)).view());
    } else {
      text.Replace(start, i + 1, std::string_view(value));
    }
    const int next = i < text.size() ? markers.Rank(text[i]) : 0;
    if (next <= rank) break;
    rank = next;
  }
  // The position itself and, after a "[", the one before it were scanned already.
  const bool leftHere = i < text.size() && markers.Rank(text[i]) != 0;
  return leftHere || (bracket && start < text.size() && markers.Rank(text[start]) != 0);
}

// One pass over the positions the text had when it began. True when it replaced something
// and a marker is left for another pass: a pass that leaves none would be followed by one
// that replaces nothing, so it is the last.
template <typename Replace>
bool ReplacementPass(Text& text, const MarkerTable& markers, Replace& replace) {
  const std::size_t passLength = text.size();
  bool markerLeft = false;
  std::size_t i = 0;
  for (;; ++i) {
    const std::size_t end = std::min(passLength, text.size());
    while (i < end && markers.Rank(text[i]) == 0) ++i;
    if (i >= end) break;
    const bool bracket = i > 0 && text[i - 1] == '[';
    if (ReplaceAt(text, i, bracket, markers.Rank(text[i]), markers, replace)) markerLeft = true;
  }
  // Text shifted beyond the pass's length is first seen by the next pass.
  for (; i < text.size() && !markerLeft; ++i) markerLeft = markers.Rank(text[i]) != 0;
  return markerLeft;
}

}  // namespace marker_replacement_detail

// Replaces the marker characters of a text in place, in passes. A pass scans the positions
// the text had when it began; at each it notes whether a "[" stands just before, then tests
// the character against the markers in their order, each test seeing what the previous one
// left. A match with the marker of rank k + 1 puts replace(k) in the marker's place, or
// WithArticle of it in place of the "[" and the marker. Passes stop after one that replaced
// nothing, or after kMaxReplacementPasses. Every step keeps at most 255 characters. What
// replace returns must not lie inside the text.
template <typename Replace>
void ReplaceMarkers(Text& text, const MarkerTable& markers, Replace&& replace) {
  for (int pass = 0; pass < kMaxReplacementPasses; ++pass) {
    if (!marker_replacement_detail::ReplacementPass(text, markers, replace)) return;
  }
}

}  // namespace vorbix
