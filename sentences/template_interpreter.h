#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/short_string.h"
#include "lexicon/draw_context.h"
#include "sentences/sentence_context.h"

namespace vorbix {

// The six variables of one sentence, for the markers "@", "#", "$", "%", "&" and "*" in
// this order; each keeps at most 100 characters.
using TemplateVariable = ShortString<100>;
using TemplateVariables = std::array<TemplateVariable, 6>;
inline constexpr std::string_view kVariableMarkers = "@#$%&*";

// The variable (0 for "@" to 5 for "*") that a ":X=" prefix names, or -1. Upper-casing
// would change none of the three characters.
int DefinedVariable(std::string_view line);

// A line beginning with ":": draws a default value from a random category (also when a
// keyword follows), then the keyword's phrase when the rest after three characters is one
// of the sixteen keywords (in any case); ":@=" to ":*=" store the value in that variable.
void HandleDefinitionLine(DrawContext& draws, std::string_view line, TemplateVariables& variables);

// A text line with its variable markers replaced in passes, "[" before a marker giving the
// value with "a" or "an"; trimmed and followed by one blank. Draws nothing.
Text FillTextLine(std::string_view line, const TemplateVariables& variables);

// Runs template n (1 to the store's templateCount) up to the next marker line or end entry:
// definition lines set the variables, text lines go out through context.Emit, the first
// with sentenceStart and every later one with false.
void ExpandTemplate(SentenceContext& context, int16_t n, bool sentenceStart,
                    TemplateVariables& variables);

}  // namespace vorbix
