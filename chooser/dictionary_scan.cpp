#include "chooser/dictionary_scan.h"

namespace vorbix {

CharacterClasses ClassifyWindowPortably(const char* window) {
  CharacterClasses classes;
  for (unsigned i = 0; i < kScanWindow; ++i) {
    unsigned char c = static_cast<unsigned char>(window[i]);
    if (c <= ' ') classes.separators |= 1u << i;
    if (c == '\r' || c == '\n') classes.lineEnds |= 1u << i;
  }
  return classes;
}

}  // namespace vorbix
