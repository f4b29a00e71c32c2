#pragma once

#include <cstdint>

#include "common/version.h"
#include "lexicon/lexicon.h"
#include "screen/screen.h"

namespace vorbix {

// The generator's settings: those that start with the word tables, those that text
// layout reads, and the generator's own. Defaults are the member initialisers.
struct GeneratorSettings : LexiconSettings, ScreenSettings {
  bool repeatMode = false;
  int16_t quoteCount = 1;
  uint8_t leftSpacing = 0;
  uint8_t colourSet = 1;
  int16_t shuffleCount = 0;
  int32_t minimumForm = 0;
  bool lineFeedEnds = false;  // /LF: lines end with LF alone
  bool bareOutput = false;    // /BARE: the generated text alone
};

// The banner line of the status line and the usage screen: 70 characters.
inline constexpr std::string_view kBannerLine =
    "Vorbix v" VORBIX_VERSION "  Nonsense quote generator  (c) 2026 The Vorbix developers";
static_assert(kBannerLine.size() == 70);

}  // namespace vorbix
