#pragma once

#include <cstdint>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/short_string.h"
#include "common/unpredictable_byte.h"
#include "lexicon/lexicon.h"

namespace vorbix {

struct DrawContext;

// Counts one call in progress for as long as it lives.
class ActiveCall {
 public:
  explicit ActiveCall(int& calls) : calls_(calls) { ++calls_; }
  ~ActiveCall() { --calls_; }
  ActiveCall(const ActiveCall&) = delete;
  ActiveCall& operator=(const ActiveCall&) = delete;

 private:
  int& calls_;
};

// Replaces the expansion markers of a drawn word entry. The sentence layer installs the
// real one at start; until then entries come back unchanged.
using ExpandHook = Text (*)(DrawContext& draws, const Text& entry);
inline Text PassEntryThrough(DrawContext&, const Text& entry) {
  return entry;
}

// Everything a word draw reads and stirs: the tables, the settings that steer the draws,
// the random source with its clock, the shuffle state and the two kept phrases.
struct DrawContext {
  DrawContext(const Lexicon& lexicon, const LexiconSettings& settings, RandomSource& random,
              Clock& clock, UnpredictableByteSource& unpredictable)
      : lexicon(lexicon),
        settings(settings),
        random(random),
        clock(clock),
        unpredictable(unpredictable) {}

  uint16_t Random(uint16_t n) { return random.Random(n); }

  const Lexicon& lexicon;
  const LexiconSettings& settings;
  RandomSource& random;
  Clock& clock;
  UnpredictableByteSource& unpredictable;

  uint16_t shuffleCounter = 0;
  uint32_t shuffleMix = 0;
  Text speechTopic;
  Text savedPhrase;

  ExpandHook expandMarkers = PassEntryThrough;
  int activeExpansions = 0;  // ExpandMarkers calls in progress
  int activeDraws = 0;       // DrawWord calls in progress
  uint16_t drawBudget = 0;   // index draws left to the outermost DrawWord call
};

}  // namespace vorbix
