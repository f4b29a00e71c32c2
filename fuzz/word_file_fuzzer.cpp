// Loads any bytes as the word file, then draws a few hundred words and phrases from them
// with marker expansion on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_world.h"
#include "lexicon/word_draw.h"
#include "sentences/built_in_sentence.h"
#include "sentences/expand_markers.h"
#include "sentences/haiku_lines.h"
#include "sentences/phrase_builders.h"

namespace vorbix {
namespace {

constexpr int kDraws = 300;

Text DrawOne(DrawContext& draws, int turn) {
  int category = turn % 16 - 1;  // also -1, 0, 13 and 14, which name no table
  // Remainders 5 and 6 fall to the direct table draw. As 7 and 16 share no factor, every category
  // value meets both within 112 turns, well inside the 300.
  switch (turn % 7) {
    case 0:
      return DrawNoun(draws);
    case 1:
      return DrawPlural(draws);
    case 2:
      return DrawPrepPhrase(draws);
    case 3:
      return DrawRemark(draws);
    case 4:
      return turn % 3 == 0 ? BuildBuiltInSentence(draws) : HaikuMiddleLine(draws);
    default: {
      bool known = category >= 1 && category <= kCategoryCount;
      // An unknown category has no count to ask for, so it goes to DrawWord with 0: turn 47 gives
      // category 14 and count 0.
      uint16_t count = known ? draws.lexicon.count(category) : 0;
      return DrawWord(draws, static_cast<int16_t>(category), static_cast<int16_t>(count));
    }
  }
}

}  // namespace
}  // namespace vorbix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorbix;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  uint32_t hash = HashOf(bytes);
  FuzzWords world(hash % kHundredthsPerDay);
  world.files.Write(kFuzzWordFilePath, bytes);
  // Bit 8 of the hash picks the mode, so the whole input stays word file text. It is set before
  // Load, which is handed the settings.
  world.settings.speechMode = (hash & 0x100) != 0;
  Status loaded = world.Load();
  Expect(loaded.ok(), "an existing word file always loads");
  Expect(world.console.output.empty(), "loading writes nothing");
  world.ExpectTablesWhole();
  InstallMarkerExpansion(world.draws);
  for (int turn = 0; turn < kDraws; ++turn) {
    // The drawn text is dropped; what counts is that the draw ends and leaves both counters at 0.
    DrawOne(world.draws, turn);
    Expect(world.draws.activeExpansions == 0, "every expansion ends");
    Expect(world.draws.activeDraws == 0, "every draw ends");
  }
  return 0;
}
