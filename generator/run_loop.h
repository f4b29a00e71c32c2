#pragma once

#include <string_view>

#include "common/status.h"
#include "common/version.h"
#include "generator/generator_world.h"

namespace vorbix {

// The header above a stream and above every quote.
inline constexpr std::string_view kStreamHeader = "Vorbix: (v" VORBIX_VERSION ")";
inline constexpr std::string_view kQuoteHeader = "Your Blurbit: (v" VORBIX_VERSION ")";

// Generates what the settings ask for: counted quotes, quotes until the user answers Q, or
// a stream. A stream ends the run itself (exit code 0); the quote modes return Ok.
Status RunLoop(GeneratorWorld& world);

// One quote: a stir of the seed, its header, a sentence or a poem, and its spacing.
Status WriteQuote(GeneratorWorld& world);

// One three-line poem, each line capitalised and never broken.
void WriteHaiku(GeneratorWorld& world);

// The text colour and one sentence; one time in twenty the seed is set afresh first.
Status WriteSentence(GeneratorWorld& world, bool sentenceStart);

// One sentence of a stream.
Status StreamStep(GeneratorWorld& world);

}  // namespace vorbix
