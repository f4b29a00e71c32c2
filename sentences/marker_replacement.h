#pragma once

#include <cstddef>
#include <string_view>

#include "common/short_string.h"
#include "lexicon/word_forms.h"

namespace vorbix {

// A text line is rescanned at most this often, so a value that brought markers back could
// not keep the passes going for ever.
inline constexpr int kMaxReplacementPasses = 255;

// Replaces the marker characters of a text in passes. A pass scans the positions the text
// had when it began; at each it notes whether a "[" stands just before, then tests the
// character against the markers in their order, each test seeing what the previous one
// left. A match with markers[k] puts replace(k) in the marker's place, or WithArticle of it
// in place of the "[" and the marker. Passes stop after one that replaced nothing, or after
// kMaxReplacementPasses. Every step keeps at most 255 characters.
template <typename Replace>
Text ReplaceMarkers(Text text, std::string_view markers, Replace&& replace) {
  for (int pass = 0; pass < kMaxReplacementPasses; ++pass) {
    bool replaced = false;
    const std::size_t passLength = text.size();
    for (std::size_t i = 0; i < passLength && i < text.size(); ++i) {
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
