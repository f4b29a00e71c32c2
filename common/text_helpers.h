#pragma once

#include <cstdint>
#include <string_view>

#include "common/short_string.h"

namespace vorbix {

// Only the letters a to z change; every other byte stays as it is.
Text UpperCase(std::string_view text);
inline char UpperCaseChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Whether UpperCase(text) equals upper, without making the copy.
inline bool MatchesUpperCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (UpperCaseChar(text[i]) != upper[i]) return false;
  }
  return true;
}

// Trimming removes blanks (32) and backspaces (8) only; tabs and other controls stay.
Text TrimLeft(std::string_view text);
Text TrimRight(std::string_view text);
Text Trim(std::string_view text);
// The part of the text that Trim keeps, without copying it.
std::string_view TrimmedView(std::string_view text);

// The whole text when it has at most n characters, else its first (last) n; empty for n <= 0.
Text LeftPart(std::string_view text, int16_t n);
Text RightPart(std::string_view text, int16_t n);

// Decimal text with a minus sign when negative, no padding.
Text IntToText(int32_t value);

// The path up to and including its last "\", ":" or "/"; empty when it has none.
// Works on the whole path: modern paths are longer than a text's capacity.
std::string_view DirectoryOf(std::string_view path);

// The part of a path after its last "\", ":" or "/".
std::string_view FileNameOf(std::string_view path);

}  // namespace vorbix
