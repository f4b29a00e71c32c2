#pragma once

#include <string_view>

#include "common/short_string.h"
#include "lexicon/draw_context.h"

namespace vorbix {

// Fixed English word-formation rules. They look only at the last one or two letters (the
// article at the first) and know no exceptions. Results keep at most 255 characters.

// The first character upper-cased (a to z only).
Text Capitalize(std::string_view text);
// "an " before a text whose trimmed first letter is a vowel, else "a "; the text is kept
// untrimmed behind the article.
Text WithArticle(std::string_view text);
// +es after S, CH, SH, X; consonant + Y becomes ies; else +s.
Text Pluralize(std::string_view noun);
// Consonant + Y becomes ies; +es after S; else +s (no rule for CH, SH or X).
Text ThirdPerson(std::string_view verb);
// The trimmed verb without one final E; then runs ShuffleSeed.
Text DropFinalE(DrawContext& draws, std::string_view verb);
// DropFinalE plus "ing"; no consonant is doubled.
Text IngForm(DrawContext& draws, std::string_view verb);
// +ness, a lower-case final y becoming i.
Text NessForm(std::string_view adjective);
// +ly, a final Y or y becoming i.
Text LyForm(std::string_view adjective);

}  // namespace vorbix
