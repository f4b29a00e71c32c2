#include "sentences/phrase_builders.h"

#include "common/text_helpers.h"
#include "lexicon/lexicon.h"
#include "lexicon/seed_stirring.h"
#include "lexicon/word_draw.h"
#include "lexicon/word_forms.h"

namespace vorbix {
namespace {

// Every piece below is drawn into its own variable first: the operands of one expression
// are evaluated in no fixed order, and the order of draws is what makes a run repeat.

Text PluralBase(DrawContext& draws) {
  if (ReturnsToTopic(draws)) return draws.speechTopic;
  return DrawNoun(draws);
}

bool EndsInEd(const Text& word) {
  Text key = UpperCase(word.view());
  return key.size() >= 2 && key[key.size() - 2] == 'E' && key.back() == 'D';
}

// An adjective in -ed is kept only one time in three; otherwise another one is drawn.
Text AdverbFromAdjective(DrawContext& draws) {
  Text adjective = DrawAdjective(draws);
  while (EndsInEd(adjective) && draws.Random(3) != 0) adjective = DrawAdjective(draws);
  return LyForm(adjective.view());
}

// With c adverbs the table is used only when Random(c) + 3 <= c, so a table of fewer than
// three adverbs is never read.
Text AdverbOrPhrase(DrawContext& draws) {
  uint16_t adverbs = draws.lexicon.count(ADVERB);
  int k = draws.Random(adverbs) + 3;
  if (adverbs >= k) return DrawFromTable(draws, ADVERB);
  if (draws.Random(2) == 0) {
    Text adjective = DrawAdjective(draws);
    Text noun = DrawNoun(draws);
    return "inside " + WithArticle((adjective + " " + noun).view());
  }
  Text place = DrawPlace(draws);
  return "throughout the " + place;
}

}  // namespace

Text DrawPlural(DrawContext& draws) {
  int k = draws.Random(3);
  if (k == 0 && draws.Random(3) == 0) k = 2;
  Text result = k == 2 ? Pluralize(PluralBase(draws).view()) : DrawFromTable(draws, PLURAL);
  ShuffleSeed(draws);
  return result;
}

Text DrawPlaceOrNoun(DrawContext& draws) {
  return draws.Random(2) == 0 ? DrawPlace(draws) : DrawNoun(draws);
}

Text DrawNessNoun(DrawContext& draws) {
  return NessForm(DrawAdjective(draws).view());
}

Text DrawPrepPhrase(DrawContext& draws) {
  Text result = DrawPrep(draws);
  int shape = draws.Random(8);
  Text adjective;
  if (shape % 2 == 1) adjective = DrawAdjective(draws) + " ";
  switch (shape) {
    case 0:
    case 1:
      return result + " " + WithArticle((adjective + DrawNoun(draws)).view());
    case 2:
    case 3:
      return result + " " + WithArticle((adjective + DrawPlaceOrNoun(draws)).view());
    case 4:
    case 5:
      return result + " the " + adjective + DrawPlural(draws);
    default:
      return result + " the " + adjective + DrawPlaceOrNoun(draws);
  }
}

Text DrawAdverbial(DrawContext& draws) {
  Text result;
  switch (draws.Random(3)) {
    case 0:
      result = AdverbFromAdjective(draws);
      break;
    case 1:
      result = AdverbOrPhrase(draws);
      break;
    default:
      result = DrawPrepPhrase(draws);
      break;
  }
  SaveOneTimeInFive(draws, result);
  ShuffleSeed(draws);
  return result;
}

Text DrawThirdPersonVerb(DrawContext& draws) {
  return ThirdPerson(DrawVerb(draws).view());
}

Text DrawIngVerb(DrawContext& draws) {
  Text result;
  if (draws.Random(5) == 0) {
    Text verb = DrawVerb(draws);
    result = IngForm(draws, verb.view());
  } else {
    result = DrawFromTable(draws, PVERB);
  }
  ShuffleSeed(draws);
  return result;
}

Text DrawRemark(DrawContext& draws) {
  if (draws.Random(5) != 0 && !draws.savedPhrase.empty()) return draws.savedPhrase;
  if (draws.Random(2) == 0) return DrawAdverbial(draws);
  return DrawExclam(draws) + "!";
}

}  // namespace vorbix
