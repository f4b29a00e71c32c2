/*
 * Changes case, trims, takes parts, writes numbers and splits paths, with no state between calls.
 * Functions that give a Text copy their result and are held to its capacity; those that give a
 * view point into the caller's characters, which must outlive it. Trim copies what TrimmedView
 * finds, and FileNameOf takes what DirectoryOf leaves, so the two parts of a path join back to the
 * whole.
 */
#include "common/text_helpers.h"

#include <cstdio>

namespace vorbix {
namespace {

bool IsTrimmed(char c) {
  return c == ' ' || c == '\b';
}
bool IsSeparator(char c) {
  return c == '\\' || c == ':' || c == '/';
}

}  // namespace

Text UpperCase(std::string_view text) {
  Text result(text);
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = UpperCaseChar(result[i]);
  return result;
}

Text TrimLeft(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsTrimmed(text[start])) ++start;
  return Text(text.substr(start));
}

Text TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  return Text(text.substr(0, end));
}

std::string_view TrimmedView(std::string_view text) {
  std::size_t start = 0, end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  // The right-trimmed text is cut to a text's capacity before its left end is trimmed.
  if (end > Text::kCapacity) end = Text::kCapacity;
  while (start < end && IsTrimmed(text[start])) ++start;
  return text.substr(start, end - start);
}

Text Trim(std::string_view text) {
  return Text(TrimmedView(text));
}

Text LeftPart(std::string_view text, int16_t n) {
  // Tested before the cast: a negative n would become a huge size and give the whole text.
  if (n <= 0) return Text();
  if (text.size() <= static_cast<std::size_t>(n)) return Text(text);
  return Text(text.substr(0, static_cast<std::size_t>(n)));
}

Text RightPart(std::string_view text, int16_t n) {
  if (n <= 0) return Text();
  if (text.size() <= static_cast<std::size_t>(n)) return Text(text);
  return Text(text.substr(text.size() - static_cast<std::size_t>(n)));
}

Text IntToText(int32_t value) {
  // The longest value, -2147483648, takes 11 characters and the closing NUL.
  char buffer[16];
  int written = std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(value));
  return Text(std::string_view(buffer, static_cast<std::size_t>(written)));
}

std::string_view DirectoryOf(std::string_view path) {
  // i is one past the character tested, so the unsigned count stops at 0 without wrapping and the
  // separator stays in the result: C:VORBGEN.EXE matches at i = 2 and gives C:.
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return path.substr(0, i);
  }
  return std::string_view();
}

std::string_view FileNameOf(std::string_view path) {
  return path.substr(DirectoryOf(path).size());
}

}  // namespace vorbix
