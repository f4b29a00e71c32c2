#pragma once

#include <cstdint>

#include "common/short_string.h"
#include "lexicon/draw_context.h"

namespace vorbix {

// Draws an entry 1..count of the category's table, expands its markers and trims it,
// drawing again while the result is empty. Draws an interjection first on every call,
// which stands in for the entry when the category is outside 1 to 12. Returns the empty
// text for an empty table, and once the draw budget of the outermost call is spent.
Text DrawWord(DrawContext& draws, int16_t category, int16_t count);

// DrawWord over the whole table of the category (count 0 outside 1 to 12).
Text DrawFromTable(DrawContext& draws, int16_t category);

// One category each, then ShuffleSeed.
Text DrawPrep(DrawContext& draws);
Text DrawPlace(DrawContext& draws);
Text DrawAdjective(DrawContext& draws);
Text DrawName(DrawContext& draws);
Text DrawVerb(DrawContext& draws);
Text DrawTrans(DrawContext& draws);
// As above; one time in five the result also becomes the saved phrase.
Text DrawSnoun(DrawContext& draws);
Text DrawExclam(DrawContext& draws);

// In speech mode draws Random(coherency) and answers whether a noun returns to the speech
// topic: when that draw is 0 and there is a topic. Outside speech mode draws nothing.
bool ReturnsToTopic(DrawContext& draws);

// Draws Random(5); on 0 the text becomes the saved phrase.
void SaveOneTimeInFive(DrawContext& draws, const Text& phrase);

// A NOUN entry, or in speech mode often the speech topic, which it may renew; then
// ShuffleSeed.
Text DrawNoun(DrawContext& draws);

}  // namespace vorbix
