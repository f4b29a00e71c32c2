#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/unpredictable_byte.h"
#include "lexicon/draw_context.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// A fresh lexicon with a scripted clock and draw state, for tests of the word layer.
struct LexiconTestWorld {
  explicit LexiconTestWorld(uint32_t clockStart = 0) : clock(clockStart) {
    InitLexicon(lexicon, settings, draws.speechTopic, kGeneratorNameCapacity);
  }

  void Fill(int category, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words) lexicon.Add(category, word);
  }

  Lexicon lexicon;
  LexiconSettings settings;
  RandomSource random;
  ScriptedClock clock;
  ScriptedUnpredictableByte unpredictable;
  DrawContext draws{lexicon, settings, random, clock, unpredictable};
};

// A word file with CR LF line ends: each section header in category order followed by the
// entries given for it (lines ending in CR LF each), then the end line. Every category must
// be given its entries, so a new category shows in every fixture built from this.
template <typename... Entries>
std::string WordFileOf(const Entries&... entries) {
  static_assert(sizeof...(Entries) == kCategoryCount, "entries for every category");
  std::string file;
  int category = 0;
  ((file += std::string(SectionHeader(++category)) + "\r\n" + std::string(entries)), ...);
  return file + ":END\r\n";
}

}  // namespace vorbix
