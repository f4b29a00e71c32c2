#pragma once

#include "common/short_string.h"
#include "lexicon/draw_context.h"

namespace vorbix {

// The lines of a three-line poem. Each is returned without a capital and without a
// trailing blank; its closing mark may be missing.

// The first (isFirstLine) or last line: one of eight shapes, then a mark of six outcomes
// (":" ";" "..." "." for a first line, "!" "?" "..." "." for a last one, or none).
Text HaikuOuterLine(DrawContext& draws, bool isFirstLine);
// The middle line: one of six shapes, then ":" ";" "..." "." "," or no mark.
Text HaikuMiddleLine(DrawContext& draws);
// A third-person verb, or "is " and an -ing verb.
Text HaikuVerbPhrase(DrawContext& draws);
// A noun, or an adjective and a noun.
Text HaikuNounPhrase(DrawContext& draws);

}  // namespace vorbix
