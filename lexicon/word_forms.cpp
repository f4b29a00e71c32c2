/*
 * Builds word forms by testing the letters at a word's edges and then adding or replacing letters,
 * always in lower case. The file-local helpers upper-case what they compare, so the tests built on
 * them ignore case. Only DropFinalE, and IngForm through it, uses the draw context: it runs
 * ShuffleSeed, so adding or removing such a call changes later draws.
 */
#include "lexicon/word_forms.h"

#include "common/text_helpers.h"
#include "lexicon/seed_stirring.h"

namespace vorbix {
namespace {

bool IsVowel(char c) {
  c = UpperCaseChar(c);
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// The text must not be empty, as back() would have nothing to read; callers check that first.
char LastUpper(std::string_view text) {
  return UpperCaseChar(text.back());
}

// The last two letters, upper-cased, are first and second.
bool EndsWithPair(std::string_view text, char first, char second) {
  if (text.size() < 2) return false;
  return UpperCaseChar(text[text.size() - 2]) == first && LastUpper(text) == second;
}

// Consonant + Y at the end; a lone Y counts as having no vowel before it.
bool EndsInConsonantY(std::string_view text) {
  if (text.empty() || LastUpper(text) != 'Y') return false;
  return text.size() == 1 || !IsVowel(text[text.size() - 2]);
}

// Needs at least one character, or size() - 1 wraps around; EndsInConsonantY has already ruled out
// an empty text for both callers.
Text WithoutLast(std::string_view text) {
  return Text(text.substr(0, text.size() - 1));
}

}  // namespace

Text Capitalize(std::string_view text) {
  Text result(text);
  if (!result.empty()) result[0] = UpperCaseChar(result[0]);
  return result;
}

Text WithArticle(std::string_view text) {
  Text trimmed = Trim(text);
  bool vowel = !trimmed.empty() && IsVowel(trimmed[0]);
  return (vowel ? "an " : "a ") + Text(text);
}

Text Pluralize(std::string_view noun) {
  if (!noun.empty()) {
    char last = LastUpper(noun);
    if (last == 'S' || last == 'X' || EndsWithPair(noun, 'C', 'H') ||
        EndsWithPair(noun, 'S', 'H')) {
      return Text(noun) + "es";
    }
    // "fly" becomes "flies", while "day" has a vowel before its y and falls through to the plain
    // s.
    if (EndsInConsonantY(noun)) return WithoutLast(noun) + "ies";
  }
  return Text(noun) + "s";
}

Text ThirdPerson(std::string_view verb) {
  if (EndsInConsonantY(verb)) return WithoutLast(verb) + "ies";
  if (!verb.empty() && LastUpper(verb) == 'S') return Text(verb) + "es";
  return Text(verb) + "s";
}

Text DropFinalE(DrawContext& draws, std::string_view verb) {
  Text result = Trim(verb);
  if (!result.empty() && LastUpper(result.view()) == 'E') result.Truncate(result.size() - 1);
  // Runs even when no E was dropped or the verb is empty.
  ShuffleSeed(draws);
  return result;
}

Text IngForm(DrawContext& draws, std::string_view verb) {
  return DropFinalE(draws, verb) + "ing";
}

Text NessForm(std::string_view adjective) {
  Text result(adjective);
  // Compared without upper-casing, so "HAPPY" keeps its Y here, unlike in LyForm.
  if (!result.empty() && result.back() == 'y') result[result.size() - 1] = 'i';
  return result + "ness";
}

Text LyForm(std::string_view adjective) {
  Text result(adjective);
  if (!result.empty() && LastUpper(result.view()) == 'Y') result[result.size() - 1] = 'i';
  return result + "ly";
}

}  // namespace vorbix
