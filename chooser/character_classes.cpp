/*
 * Builds the class masks in plain C++, which ClassifyWindow falls back on without SSE2.
 */
#include "chooser/character_classes.h"

namespace vorbix {

CharacterClasses ClassifyWindowPortably(const char* window) {
  CharacterClasses classes;
  for (unsigned i = 0; i < kScanWindow; ++i) {
    if (IsSeparator(window[i])) classes.separators |= 1u << i;
    if (IsLineEnd(window[i])) classes.lineEnds |= 1u << i;
    // Separators count as well: a window starting "7 x" gets bits 1 and 2 here.
    if (window[i] < '0' || window[i] > '9') classes.nonDigits |= 1u << i;
  }
  return classes;
}

}  // namespace vorbix
