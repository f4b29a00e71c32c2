/*
 * Reads a number in one pass and, for switch values, falls back to a shorter text. ReadNumber
 * reports the position, counted from 1, where its reading stopped; ParseNumber cuts the text just
 * before it and reads once more. That position is therefore what joins the two, and its offset by
 * one matters to both.
 */
#include "common/number_reader.h"

namespace vorbix {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

NumberReading Failure(std::size_t index) {
  return NumberReading{false, 0, index + 1};
}

}  // namespace

NumberReading ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  uint32_t magnitude = 0;
  std::size_t digits = 0;
  for (; i < text.size(); ++i, ++digits) {
    if (hex) {
      int d = HexDigit(text[i]);
      if (d < 0 || magnitude >= (1u << 28)) return Failure(i);
      magnitude = magnitude << 4 | static_cast<uint32_t>(d);
    } else {
      char c = text[i];
      // A magnitude below 2^28 times ten plus nine still fits 32 bits, so nothing wraps before the
      // 2^31 check.
      if (c < '0' || c > '9' || magnitude >= (1u << 28)) return Failure(i);
      magnitude = magnitude * 10 + static_cast<uint32_t>(c - '0');
      if (magnitude >= (1u << 31)) return Failure(i);
    }
  }
  if (digits == 0) return Failure(text.size());
  uint32_t value = negative ? 0u - magnitude : magnitude;
  return NumberReading{true, static_cast<int32_t>(value), 0};
}

int16_t ParseNumber(std::string_view text) {
  std::string_view s = text.substr(0, text.size() < 80 ? text.size() : 80);
  NumberReading reading = ReadNumber(s);
  if (!reading.ok) {
    // For "12abc" the position is 3, which leaves "12".
    s = s.substr(0, reading.failPosition - 1);
    reading = ReadNumber(s);
  }
  if (s.empty() || !reading.ok) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(reading.value)));
}

}  // namespace vorbix
