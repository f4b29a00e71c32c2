#pragma once

#include "common/short_string.h"
#include "screen/screen.h"

namespace vorbix {

// Writes one piece of generated text with one trailing space, keeping the layout: line
// breaks before a chunk that would pass lineLength, the margin, the angle, paragraph breaks
// and the opening indent of a stream, capitals after sentence punctuation, the line count.
// Draws Random(paragraphLength) first on every call; pauses through AfterLineBreak.
void EmitText(Screen& screen, bool sentenceStart, const Text& text);

}  // namespace vorbix
