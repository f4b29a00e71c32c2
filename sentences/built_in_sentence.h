#pragma once

#include "common/short_string.h"
#include "lexicon/draw_context.h"
#include "sentences/sentence_context.h"

namespace vorbix {

// One of six statement and question shapes, drawn with Random(6), ending in "." or "?"
// directly after its last word and then one blank.
Text BuildBuiltInSentence(DrawContext& draws);

// Emits one built sentence with the given flag.
void BuiltInSentence(SentenceContext& context, bool sentenceStart);

// Emits one or two exclamations, each capitalised and followed by "! ", all with the given
// flag: the saved phrase again or fresh remarks, and when nothing is saved yet a fresh
// exclamation or adverbial that becomes the saved phrase.
void EmitExclamation(SentenceContext& context, bool sentenceStart);

}  // namespace vorbix
