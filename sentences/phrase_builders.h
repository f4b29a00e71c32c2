#pragma once

#include "common/short_string.h"
#include "lexicon/draw_context.h"

namespace vorbix {

// Phrases made of drawn words and word forms. Each returns its text and writes nothing;
// every plain draw inside runs its own ShuffleSeed, and the builders marked so run one more
// at their end.

// A PLURAL entry (5 in 9), else a pluralised noun (in speech mode often the topic); then
// ShuffleSeed.
Text DrawPlural(DrawContext& draws);
// A place or a singular noun, one chance in two each.
Text DrawPlaceOrNoun(DrawContext& draws);
// An adjective turned into a noun in -ness.
Text DrawNessNoun(DrawContext& draws);
// A preposition, drawn first, then one of eight object shapes with "a"/"an" or "the".
Text DrawPrepPhrase(DrawContext& draws);
// An adverb in -ly, an ADVERB entry or an "inside"/"throughout the" phrase, or a
// prepositional phrase; one time in five it becomes the saved phrase. Then ShuffleSeed.
Text DrawAdverbial(DrawContext& draws);
// A verb with its third-person singular ending.
Text DrawThirdPersonVerb(DrawContext& draws);
// A verb in -ing (1 in 5) or a PVERB entry; then ShuffleSeed.
Text DrawIngVerb(DrawContext& draws);
// The saved phrase again (4 in 5 while there is one), else an adverbial or an exclamation
// followed by "!".
Text DrawRemark(DrawContext& draws);

}  // namespace vorbix
