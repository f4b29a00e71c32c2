#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/data_files.h"
#include "common/random_source.h"
#include "common/status.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// The dictionary, read from the current directory; with a user directory, from there or
// from the program's directory when the current directory holds none.

// The candidates of one pass; allocated once and overwritten by every pass from the start.
constexpr uint16_t kMaxCandidates = 2970;
using CandidateList = std::array<WordText, kMaxCandidates>;

// The categories in the order of their passes; pass n tests CategoryBit(n).
inline constexpr auto kPassCategories = DictionaryCategories();

// The mask bit of pass n (1 to 16): only bit n - 1 set.
constexpr uint16_t CategoryBit(int n) {
  return static_cast<uint16_t>(1u << (n - 1));
}

constexpr bool PassesTestTheirCategoriesBits() {
  for (std::size_t pass = 1; pass <= kPassCategories.size(); ++pass) {
    int bit = CategoryBit(static_cast<int>(pass));
    if (kCategories[kPassCategories[pass - 1]].dictionaryBit != bit) return false;
  }
  return true;
}
static_assert(PassesTestTheirCategoriesBits());

// Where the dictionary is read from and where stars and failures are written.
struct DictionarySource {
  const DataFiles& dataFiles;
  Console& console;
};

// Where the dictionary is read from.
std::string DictionaryPath(const DictionarySource& source);

// Refills the categories of kPassCategories (NOUN, PLURAL, VERB, ADVERB, ADJECTIVE, PVERB
// and SNOUN), in this order, to their capacity with one Random(k) draw per entry among the k words
// whose mask has the pass's bit. A pass without candidates leaves its table as it was and draws
// nothing. Writes "*" for a pass whose candidates reach kMaxCandidates; a missing dictionary or an
// entry that does not begin with a number ends the run with its runtime error.
Status FillFromDictionary(Lexicon& lexicon, CandidateList& candidates, RandomSource& random,
                          const DictionarySource& source);

}  // namespace vorbix
