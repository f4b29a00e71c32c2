#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/testing/fake_console.h"
#include "common/testing/fake_process_runner.h"
#include "common/testing/memory_file_system.h"
#include "lexicon/draw_context.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexicon_test_world.h"

namespace vorbix {

// Where the programs of a fuzz run pretend to live; their data files lie beside them.
inline constexpr std::string_view kFuzzProgramPath = "/vorbix/vorbgen";
inline constexpr std::string_view kFuzzWordFilePath = "/vorbix/vorbgen.dat";
inline constexpr std::string_view kFuzzTemplateFilePath = "/vorbix/vorbgen.sen";

// A word file with every category filled, whose entries also ask for phrases by marker.
inline const std::string kFuzzWords = WordFileOf(
    /* PREP */ "under\r\nbeside the |\r\n",
    /* PLACE */ "kitchen\r\nmoon\r\n{ swamp\r\n",
    /* NOUN */ "goat\r\ntoaster\r\n%'s owl\r\nman /\r\n",
    /* PLURAL */ "socks\r\n^ bees\r\n",
    /* ADJECTIVE */ "purple\r\nsleepy\r\n",
    /* ADVERB */ "quickly\r\nwith [%\r\n",
    /* NAME */ "Uncle Bob\r\n& junior\r\n",
    /* VERB */ "tickle\r\npaint\r\n",
    /* PVERB */ "juggling\r\nsinging\r\n",
    /* SNOUN */ "Bingo\r\n",
    /* EXCLAM */ "Wow\r\nOh +\r\n",
    /* TRANS */ "Meanwhile\r\n");

// A few templates of every kind of line.
inline constexpr std::string_view kFuzzTemplates =
    "-\r\n:@=NOUN\r\n:#=PLVERB\r\nThe @ # [@.\r\n"
    "-\r\n:&=NAME\r\n:*=pverb\r\n:$=\r\nWhy is & * $?\r\n"
    "-\r\n:%=PHRASE\r\n:@=OBJ\r\n[% and @ @ @ @ @ @.\r\nAgain.\r\n"
    ":END\r\n";

// Stops the fuzz run with a message when a promise of the code does not hold.
inline void Expect(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

// A number that depends on every byte of the input, for seeds and clock starts.
inline uint32_t HashOf(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

// The word layer over in-memory files, with a scripted clock and seed started from the
// input.
struct FuzzWords {
  explicit FuzzWords(uint32_t start, int16_t nameCapacity = kGeneratorNameCapacity) : words(start) {
    InitLexicon(lexicon, settings, draws.speechTopic, nameCapacity);
    words.random.seed = start;
  }

  Status Load() { return LoadWordFile(lexicon, settings, draws.savedPhrase, {dataFiles, console}); }

  // Every table keeps its words from entry 1 upward and nothing above its count.
  void ExpectTablesWhole() const {
    for (int category = 1; category <= kCategoryCount; ++category) {
      Expect(lexicon.count(category) <= lexicon.capacity(category), "count within capacity");
      for (int i = lexicon.count(category) + 1; i <= lexicon.capacity(category); ++i) {
        Expect(lexicon.Entry(category, i).empty(), "entries above the count are empty");
      }
    }
  }

  LexiconTestWorld words;
  Lexicon& lexicon = words.lexicon;
  LexiconSettings& settings = words.settings;
  DrawContext& draws = words.draws;
  MemoryFileSystem files;
  DataFiles dataFiles{files, std::string(kFuzzProgramPath)};
  FakeConsole console;
};

}  // namespace vorbix
