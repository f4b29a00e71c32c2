/*
 * Builds the lines of a short poem from drawn words. A line is made in two steps: a shape is drawn
 * and its pieces are filled in, then a closing mark is drawn from the table for that line. Shapes
 * are lists of drawing functions that Joined calls one after the other, and the two phrase
 * functions at the end serve as pieces of the middle line. The order of the draws decides the text
 * a seed gives, so reordering steps changes it.
 */
#include "sentences/haiku_lines.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "lexicon/word_draw.h"
#include "sentences/phrase_builders.h"

namespace vorbix {
namespace {

using Draw = Text (*)(DrawContext&);

// The pieces joined by blanks, drawn in their order.
Text Joined(DrawContext& draws, std::initializer_list<Draw> pieces) {
  Text line;
  bool first = true;
  // The list holds functions and not finished texts, so each piece is drawn here, in list order.
  for (Draw piece : pieces) {
    if (!first) line += ' ';
    line += piece(draws);
    first = false;
  }
  return line;
}

Text OuterShape(DrawContext& draws) {
  switch (draws.Random(8)) {
    case 0:
      return Joined(draws, {DrawAdjective, DrawNoun, DrawPrepPhrase});
    case 1:
      return Joined(draws, {DrawNoun, DrawAdjective});
    case 2:
      return Joined(draws, {DrawAdjective, DrawAdjective, DrawNoun});
    case 3:
      return Joined(draws, {DrawAdjective, DrawPrepPhrase});
    case 4:
      return Joined(draws, {DrawAdverbial, DrawPrepPhrase});
    case 5:
      return Joined(draws, {DrawPrepPhrase, DrawAdverbial});
    case 6:
      return Joined(draws, {DrawThirdPersonVerb, DrawAdverbial});
    default:
      return Joined(draws, {DrawAdverbial, DrawThirdPersonVerb});
  }
}

// The lead piece, then " the " and a noun phrase and a verb phrase.
Text LeadThe(DrawContext& draws, Draw lead) {
  // The lead is drawn in a statement of its own, so its draws come before those of the phrases
  // that follow it.
  Text line = lead(draws);
  line += " the ";
  line += Joined(draws, {HaikuNounPhrase, HaikuVerbPhrase});
  return line;
}

Text MiddleShape(DrawContext& draws) {
  switch (draws.Random(6)) {
    case 0:
      return Joined(draws, {DrawAdverbial, HaikuVerbPhrase, DrawPrepPhrase});
    case 1:
      return Joined(draws, {DrawPrepPhrase, HaikuVerbPhrase, DrawAdverbial});
    case 2:
      return "The " + Joined(draws, {HaikuNounPhrase, HaikuVerbPhrase, DrawAdverbial});
    case 3:
      return "The " + Joined(draws, {HaikuNounPhrase, HaikuVerbPhrase, DrawPrepPhrase});
    case 4:
      return LeadThe(draws, DrawAdverbial);
    default:
      return LeadThe(draws, DrawPrepPhrase);
  }
}

// The empty mark stands twice, so a line goes without a mark in 2 of 6 cases.
constexpr std::string_view kFirstLineMarks[6] = {":", ";", "...", ".", "", ""};
constexpr std::string_view kLastLineMarks[6] = {"!", "?", "...", ".", "", ""};
// One mark more than the outer lines have, so the index must come from Random(7); no mark is 2 of
// 7 here.
constexpr std::string_view kMiddleLineMarks[7] = {":", ";", "...", ".", ",", "", ""};

}  // namespace

Text HaikuOuterLine(DrawContext& draws, bool isFirstLine) {
  Text line = OuterShape(draws);
  uint16_t mark = draws.Random(6);
  // Both tables have six entries, so one Random(6) serves either line and takes the same single
  // draw.
  return line + (isFirstLine ? kFirstLineMarks : kLastLineMarks)[mark];
}

Text HaikuMiddleLine(DrawContext& draws) {
  Text line = MiddleShape(draws);
  return line + kMiddleLineMarks[draws.Random(7)];
}

Text HaikuVerbPhrase(DrawContext& draws) {
  if (draws.Random(2) == 0) return DrawThirdPersonVerb(draws);
  return "is " + DrawIngVerb(draws);
}

Text HaikuNounPhrase(DrawContext& draws) {
  // The plain noun comes up in half of the cases, the noun with an adjective in the other half.
  if (draws.Random(2) == 0) return DrawNoun(draws);
  return Joined(draws, {DrawAdjective, DrawNoun});
}

}  // namespace vorbix
