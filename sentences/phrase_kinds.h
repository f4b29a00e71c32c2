#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/short_string.h"
#include "common/text_helpers.h"
#include "lexicon/draw_context.h"
#include "lexicon/word_categories.h"
#include "lexicon/word_draw.h"
#include "sentences/phrase_builders.h"

namespace vorbix {

// How a phrase kind's text comes from the table of the category it names.
enum class PhraseWords : uint8_t {
  kEntry,        // an entry of the table
  kMostlyEntry,  // an entry of the table, else a word of another made into one of its kind
  kWithEnding,   // an entry of the table with an ending: a verb with -s, an adjective in -ness
  kSeveral,      // words of several tables in one of a few shapes
};

// A phrase that a word entry asks for with its marker character and a template definition
// line with its keyword.
struct PhraseKind {
  char marker;
  std::string_view keyword;
  WordCategory category;     // the table it draws from; NO_CATEGORY when it draws from several
  PhraseWords words;         // how its text comes from that table
  bool toldWhenEmpty;        // the checker tells a use of it when the table is empty
  std::string_view printed;  // what it prints, in a word, for messages
  Text (*draw)(DrawContext& draws);
};

// The sixteen kinds in the order in which markers and keywords are tested.
inline constexpr std::array<PhraseKind, 16> kPhraseKinds = {{
    {'%', "NOUN", NOUN, PhraseWords::kEntry, true, "noun", DrawNoun},
    {'~', "PREP", PREP, PhraseWords::kEntry, true, "preposition", DrawPrep},
    {'!', "EXCLAM", EXCLAM, PhraseWords::kEntry, true, "exclamation", DrawExclam},
    {'@', "PLURAL", PLURAL, PhraseWords::kMostlyEntry, true, "plural", DrawPlural},
    {'#', "VERB", VERB, PhraseWords::kEntry, true, "verb", DrawVerb},
    {'$', "ADVERB", ADVERB, PhraseWords::kSeveral, false, "adverb", DrawAdverbial},
    {'^', "ADJ", ADJECTIVE, PhraseWords::kEntry, true, "adjective", DrawAdjective},
    {'&', "NAME", NAME, PhraseWords::kEntry, true, "name", DrawName},
    {'*', "PVERB", PVERB, PhraseWords::kMostlyEntry, true, "-ing verb", DrawIngVerb},
    {'+', "SNOUN", SNOUN, PhraseWords::kEntry, true, "special noun", DrawSnoun},
    {'|', "PLACE", PLACE, PhraseWords::kEntry, true, "place", DrawPlace},
    {'?', "TRANS", TRANS, PhraseWords::kEntry, true, "opener", DrawTrans},
    {'<', "OBJ", NO_CATEGORY, PhraseWords::kSeveral, false, "place or noun", DrawPlaceOrNoun},
    {'{', "NESS", ADJECTIVE, PhraseWords::kWithEnding, true, "quality", DrawNessNoun},
    {'/', "PHRASE", NO_CATEGORY, PhraseWords::kSeveral, false, "phrase", DrawPrepPhrase},
    {'(', "PLVERB", VERB, PhraseWords::kWithEnding, true, "verb with -s", DrawThirdPersonVerb},
}};

// The kind whose keyword the text is, in any case; null when it is none.
inline const PhraseKind* KindOfKeyword(std::string_view text) {
  for (const PhraseKind& kind : kPhraseKinds) {
    if (MatchesUpperCase(text, kind.keyword)) return &kind;
  }
  return nullptr;
}

// The kind whose marker the character is; null when it is none.
constexpr const PhraseKind* KindOfMarker(char marker) {
  for (const PhraseKind& kind : kPhraseKinds) {
    if (kind.marker == marker) return &kind;
  }
  return nullptr;
}

namespace phrase_kinds_detail {
constexpr std::array<char, kPhraseKinds.size()> MarkersOfKinds() {
  std::array<char, kPhraseKinds.size()> markers{};
  for (std::size_t k = 0; k < kPhraseKinds.size(); ++k) markers[k] = kPhraseKinds[k].marker;
  return markers;
}
inline constexpr std::array<char, kPhraseKinds.size()> kMarkers = MarkersOfKinds();
}  // namespace phrase_kinds_detail

// The marker characters of kPhraseKinds in their order.
inline constexpr std::string_view kWordMarkers(phrase_kinds_detail::kMarkers.data(),
                                               phrase_kinds_detail::kMarkers.size());

// Every category's marker asks for a kind that names that category; a kind that names a
// category is its marker or an ending on its entries, and one that names none draws from
// several tables.
constexpr bool KindsFollowCategories() {
  // Found without pointers: a sanitizer build cannot compare them in a constant expression.
  for (int category = 1; category <= kCategoryCount; ++category) {
    bool named = false;
    for (const PhraseKind& kind : kPhraseKinds) {
      named = named || (kind.marker == kCategories[category].marker && kind.category == category);
    }
    if (!named) return false;
  }
  for (const PhraseKind& kind : kPhraseKinds) {
    if (kind.category == NO_CATEGORY) {
      if (kind.words != PhraseWords::kSeveral || kind.toldWhenEmpty) return false;
    } else if (kCategories[kind.category].marker != kind.marker &&
               kind.words != PhraseWords::kWithEnding) {
      return false;
    }
  }
  return true;
}
static_assert(KindsFollowCategories());

}  // namespace vorbix
