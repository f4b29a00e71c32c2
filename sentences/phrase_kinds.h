#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/short_string.h"
#include "common/text_helpers.h"
#include "lexicon/draw_context.h"
#include "lexicon/word_draw.h"
#include "sentences/phrase_builders.h"

namespace vorbix {

// A phrase that a word entry asks for with its marker character and a template definition
// line with its keyword.
struct PhraseKind {
  char marker;
  std::string_view keyword;
  Text (*draw)(DrawContext& draws);
};

// The sixteen kinds in the order in which markers and keywords are tested.
inline constexpr std::array<PhraseKind, 16> kPhraseKinds = {{
    {'%', "NOUN", DrawNoun},
    {'~', "PREP", DrawPrep},
    {'!', "EXCLAM", DrawExclam},
    {'@', "PLURAL", DrawPlural},
    {'#', "VERB", DrawVerb},
    {'$', "ADVERB", DrawAdverbial},
    {'^', "ADJ", DrawAdjective},
    {'&', "NAME", DrawName},
    {'*', "PVERB", DrawIngVerb},
    {'+', "SNOUN", DrawSnoun},
    {'|', "PLACE", DrawPlace},
    {'?', "TRANS", DrawTrans},
    {'<', "OBJ", DrawPlaceOrNoun},
    {'{', "NESS", DrawNessNoun},
    {'/', "PHRASE", DrawPrepPhrase},
    {'(', "PLVERB", DrawThirdPersonVerb},
}};

// The kind whose keyword the text is, in any case; null when it is none.
inline const PhraseKind* KindOfKeyword(std::string_view text) {
  for (const PhraseKind& kind : kPhraseKinds) {
    if (MatchesUpperCase(text, kind.keyword)) return &kind;
  }
  return nullptr;
}

// The marker characters of kPhraseKinds in their order.
inline constexpr std::string_view kWordMarkers = "%~!@#$^&*+|?<{/(";

constexpr bool MarkersFollowKinds() {
  for (std::size_t k = 0; k < kPhraseKinds.size(); ++k) {
    if (kWordMarkers[k] != kPhraseKinds[k].marker) return false;
  }
  return kWordMarkers.size() == kPhraseKinds.size();
}
static_assert(MarkersFollowKinds());

}  // namespace vorbix
