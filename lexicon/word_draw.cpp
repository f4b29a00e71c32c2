/*
 * Draws random words from the tables, expands their markers and stirs the seed afterwards.
 * DrawWord picks the entry, DrawFromTable hands it the table's count, and the functions for single
 * categories add the shuffle. Expanding an entry may draw further words, so calls can nest; they
 * share one budget in the DrawContext, which the outermost DrawWord sets. The order of the random
 * draws shapes later results, so a draw must stay even where its value goes unused.
 */
#include "lexicon/word_draw.h"

#include "common/text_helpers.h"
#include "lexicon/seed_stirring.h"

namespace vorbix {
namespace {

// Bounds the index draws of an outermost call and those nested in it; without a bound, a table
// whose entries all expand to blanks would be drawn from for ever.
constexpr uint16_t kDrawBudget = 4096;
constexpr std::string_view kInterjections[5] = {"<COUGH>", "<SNORT>", "<BLEH>", "<OOF>", "<OUCH>"};

bool IsTableCategory(int16_t category) {
  return category >= 1 && category <= kCategoryCount;
}

// Spends one unit of the budget for an index draw; false when none is left.
bool SpendBudget(DrawContext& draws) {
  if (draws.drawBudget == 0) return false;
  --draws.drawBudget;
  return true;
}

Text DrawAndStir(DrawContext& draws, int16_t category) {
  // The word is taken before the stir, so this shuffle affects only later draws.
  Text result = DrawFromTable(draws, category);
  ShuffleSeed(draws);
  return result;
}

// The draw, then one time in five the result is kept as the saved phrase.
Text DrawAndMaybeSave(DrawContext& draws, int16_t category) {
  Text result = DrawFromTable(draws, category);
  SaveOneTimeInFive(draws, result);
  ShuffleSeed(draws);
  return result;
}

}  // namespace

Text DrawWord(DrawContext& draws, int16_t category, int16_t count) {
  // Only the outermost call refills the budget. A nested call uses what is left and, with nothing
  // left, returns before it draws anything.
  if (draws.activeDraws == 0) {
    draws.drawBudget = kDrawBudget;
  } else if (draws.drawBudget == 0) {
    return Text();
  }
  ActiveCall active(draws.activeDraws);  // lets the outermost call start the budget
  std::string_view interjection = kInterjections[draws.Random(5)];
  for (;;) {
    if (!SpendBudget(draws)) return Text();
    int16_t i = static_cast<int16_t>(draws.Random(static_cast<uint16_t>(count)) + 1);
    // With count 0 the two limits together always give index 1.
    if (i > count) i = count;
    if (i < 1) i = 1;
    std::string_view entry = interjection;
    if (IsTableCategory(category)) {
      // Tested after the index draw, so an empty table still costs one draw and one unit of
      // budget.
      if (draws.lexicon.count(category) == 0) return Text();
      // count comes from the caller and may exceed the capacity; such an index would read the next
      // category's table.
      if (i > draws.lexicon.capacity(category)) continue;
      entry = draws.lexicon.Entry(category, i).view();
    }
    if (entry.empty()) continue;  // a new index; the interjection is not drawn again
    Text w = draws.expandMarkers(draws, Text(entry));
    std::string_view trimmed = TrimmedView(w.view());
    // An entry that expands to blanks counts as empty, and another index is drawn.
    if (trimmed.empty()) continue;
    if (trimmed.size() == w.size()) return w;
    return Text(trimmed);
  }
}

Text DrawFromTable(DrawContext& draws, int16_t category) {
  // The category is checked before it indexes the lexicon's counts. Outside 1 to 12 the count is 0
  // and DrawWord answers with an interjection.
  int16_t count =
      IsTableCategory(category) ? static_cast<int16_t>(draws.lexicon.count(category)) : 0;
  return DrawWord(draws, category, count);
}

Text DrawPrep(DrawContext& draws) {
  return DrawAndStir(draws, PREP);
}
Text DrawPlace(DrawContext& draws) {
  return DrawAndStir(draws, PLACE);
}
Text DrawAdjective(DrawContext& draws) {
  return DrawAndStir(draws, ADJECTIVE);
}
Text DrawName(DrawContext& draws) {
  return DrawAndStir(draws, NAME);
}
Text DrawVerb(DrawContext& draws) {
  return DrawAndStir(draws, VERB);
}
Text DrawTrans(DrawContext& draws) {
  return DrawAndStir(draws, TRANS);
}
Text DrawSnoun(DrawContext& draws) {
  return DrawAndMaybeSave(draws, SNOUN);
}
Text DrawExclam(DrawContext& draws) {
  return DrawAndMaybeSave(draws, EXCLAM);
}

bool ReturnsToTopic(DrawContext& draws) {
  const LexiconSettings& settings = draws.settings;
  // Random comes before the test for a topic, so speech mode spends this draw even without one.
  // Swapping the two would shift the draws that follow.
  return settings.speechMode && draws.Random(settings.coherency) == 0 && !draws.speechTopic.empty();
}

void SaveOneTimeInFive(DrawContext& draws, const Text& phrase) {
  // An empty phrase is saved too and then replaces the one kept before.
  if (draws.Random(5) == 0) draws.savedPhrase = phrase;
}

Text DrawNoun(DrawContext& draws) {
  const LexiconSettings& settings = draws.settings;
  Text result;
  if (ReturnsToTopic(draws)) {
    result = draws.speechTopic;
  } else {
    result = DrawFromTable(draws, NOUN);
  }
  // The result is already settled here, so a renewed topic first shows in a later noun. The draw
  // comes before the test for an empty topic and is made either way.
  if (settings.speechMode &&
      (draws.Random(settings.topicChange) == 1 || draws.speechTopic.empty())) {
    draws.speechTopic = DrawFromTable(draws, NOUN);
    // Each draw of 1 puts one more adjective in front: with "dog", then "big" and "old" before a
    // 0, the topic becomes "old big dog".
    while (draws.Random(2) != 0) {
      draws.speechTopic = DrawAdjective(draws) + " " + draws.speechTopic;
    }
  }
  ShuffleSeed(draws);
  return result;
}

}  // namespace vorbix
