#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorbix {

// The twelve word categories, numbered 1 to 12 in the order of the word file's sections.
enum WordCategory : int16_t {
  NO_CATEGORY = 0,
  PREP = 1,
  PLACE,
  NOUN,
  PLURAL,
  ADJECTIVE,
  ADVERB,
  NAME,
  VERB,
  PVERB,
  SNOUN,
  EXCLAM,
  TRANS,
};
constexpr int kCategoryCount = 12;

// What the word file, the generator's tables and the chooser's dictionary know of a category.
struct CategoryInfo {
  WordCategory category;
  std::string_view header;  // its section header in the word file
  int16_t capacity;         // the generator's room for its words
  uint16_t dictionaryBit;   // the mask bit of the dictionary's words for it; 0 when none
  char marker;              // the marker of a word entry that asks for one of its words
};

// Every category at the index of its number; index 0 stands for no category. A new category
// is a row here, a section of the word file and, for its marker, a phrase kind.
inline constexpr std::array<CategoryInfo, kCategoryCount + 1> kCategories = {{
    {NO_CATEGORY, "", 0, 0, '\0'},
    {PREP, ":PREP", 50, 0, '~'},
    {PLACE, ":PLACE", 50, 0, '|'},
    {NOUN, ":NOUN", 400, 1, '%'},
    {PLURAL, ":PLURAL", 200, 2, '@'},
    {ADJECTIVE, ":ADJECTIVE", 300, 16, '^'},
    {ADVERB, ":ADVERB", 300, 8, '$'},
    {NAME, ":NAME", 80, 0, '&'},
    {VERB, ":VERB", 200, 4, '#'},
    {PVERB, ":PVERB", 100, 32, '*'},
    {SNOUN, ":SNOUN", 50, 64, '+'},
    {EXCLAM, ":EXCLAM", 50, 0, '!'},
    {TRANS, ":TRANS", 50, 0, '?'},
}};

constexpr bool CategoriesAtTheirNumbers() {
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    if (kCategories[i].category != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(CategoriesAtTheirNumbers());

// The section header of a category 1 to 12, such as ":NOUN".
constexpr std::string_view SectionHeader(int category) {
  return kCategories[static_cast<std::size_t>(category)].header;
}

// The NAME capacity differs between the generator and the chooser.
constexpr int16_t kGeneratorNameCapacity = kCategories[NAME].capacity;
constexpr int16_t kChooserNameCapacity = 50;
static_assert(kChooserNameCapacity <= kGeneratorNameCapacity,
              "the chooser fills the generator's tables");

// The room of a category's table when NAME holds nameCapacity words.
constexpr int16_t CategoryCapacity(int category, int16_t nameCapacity) {
  return category == NAME ? nameCapacity : kCategories[static_cast<std::size_t>(category)].capacity;
}

// The generator's capacities added up: the room of all the tables together.
constexpr std::size_t GeneratorWordRoom() {
  std::size_t room = 0;
  for (const CategoryInfo& info : kCategories) room += static_cast<std::size_t>(info.capacity);
  return room;
}

// How many categories the dictionary serves.
constexpr std::size_t DictionaryCategoryCount() {
  std::size_t count = 0;
  for (const CategoryInfo& info : kCategories) count += info.dictionaryBit != 0;
  return count;
}

// The categories that the dictionary serves, in the order of their bits: the chooser's passes,
// pass n testing bit n - 1.
constexpr std::array<WordCategory, DictionaryCategoryCount()> DictionaryCategories() {
  std::array<WordCategory, DictionaryCategoryCount()> ordered{};
  for (std::size_t pass = 0; pass < ordered.size(); ++pass) {
    for (const CategoryInfo& info : kCategories) {
      if (info.dictionaryBit == (1u << pass)) ordered[pass] = info.category;
    }
  }
  return ordered;
}

constexpr bool DictionaryBitsAreOneEachFromTheFirst() {
  std::array<WordCategory, DictionaryCategoryCount()> ordered = DictionaryCategories();
  for (WordCategory category : ordered) {
    if (category == NO_CATEGORY) return false;
  }
  return true;
}
static_assert(DictionaryBitsAreOneEachFromTheFirst());

}  // namespace vorbix
