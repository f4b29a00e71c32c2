/*
 * Reads a scripted clock's start value in one pass over blanks, a sign, digits and blanks;
 * whatever else is found gives 0.
 */
#include "common/clock.h"

#include <cctype>
#include <cstdint>

namespace vorbix {

uint32_t ScriptedClockStart(const char* setting) {
  if (setting == nullptr) return 0;
  const char* p = setting;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  int64_t value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    // Reducing at every digit keeps the value below 8,640,000, so a number of any length cannot
    // overflow.
    value = (value * 10 + (*p++ - '0')) % kHundredthsPerDay;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') return 0;
  // "-1" becomes 8639999; the second modulo keeps "-0" at 0 instead of a full day.
  if (negative) value = (kHundredthsPerDay - value) % kHundredthsPerDay;
  return static_cast<uint32_t>(value);
}

}  // namespace vorbix
