#pragma once

#include "common/short_string.h"
#include "lexicon/draw_context.h"

namespace vorbix {

// How deep expansions may nest: an entry drawn while this many expansions are active has
// its markers dropped instead of drawn.
inline constexpr int kMaxExpansionNesting = 16;

// The text with every expansion marker replaced by a freshly drawn phrase of its kind,
// drawn from left to right; a "[" directly before a marker asks for the phrase with "a" or
// "an" and goes with the marker. Called while kMaxExpansionNesting expansions are already
// active, it draws nothing and returns the text without its markers and their "[".
Text ExpandMarkers(DrawContext& draws, const Text& text);

// Makes every word these draws take expand its markers.
void InstallMarkerExpansion(DrawContext& draws);

}  // namespace vorbix
