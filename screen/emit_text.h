#pragma once

#include "common/short_string.h"
#include "screen/screen.h"

namespace vorbix {

// Writes one piece of generated text with wrapping, margin, angle, paragraphs, capitals
// after sentence punctuation and one trailing space; draws Random(paragraphLength) first.
void EmitText(Screen& screen, bool sentenceStart, const Text& text);

}  // namespace vorbix
