#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/testing/fake_console.h"
#include "common/testing/memory_file_system.h"
#include "lexicon/lexicon_test_world.h"
#include "screen/screen.h"
#include "sentences/expand_markers.h"
#include "sentences/sentence_context.h"
#include "sentences/template_store.h"

namespace vorbix {

// Stands in for the screen: makes the same paragraph draw as EmitText and records each
// text on its own line of the console output, after "1:" or "0:" for its sentenceStart.
inline void RecordEmit(Screen& screen, bool sentenceStart, const Text& text) {
  screen.random.Random(screen.settings.paragraphLength);
  screen.console.Write(sentenceStart ? "1:" : "0:");
  screen.console.Write(text.view());
  screen.console.Write("\n");
}

// A fresh sentence layer over a scripted word layer, with markers expanded, a wide screen
// without paragraphs, and a program directory in memory for the template file.
struct SentenceTestWorld {
  explicit SentenceTestWorld(uint32_t clockStart = 0) : words(clockStart) {
    InstallMarkerExpansion(words.draws);
    screenSettings.paragraphLength = 0;
    screen.layout.lineLength = 255;
  }

  void Fill(int category, std::initializer_list<std::string_view> list) {
    words.Fill(category, list);
  }
  void WriteTemplates(std::string_view bytes) {
    files.Write("/vorbix/" + std::string(kTemplateFileName), bytes);
  }

  LexiconTestWorld words;
  DrawContext& draws = words.draws;
  FakeConsole console;
  ScreenSettings screenSettings;
  Screen screen{console, screenSettings, words.random, "banner"};
  TemplateStore store;
  MemoryFileSystem files;
  std::string programPath = "/vorbix/vorbgen";
  DataFiles dataFiles{files, programPath};
  int32_t minimumForm = 0;
  SentenceContext context{.draws = draws,
                          .screen = screen,
                          .store = store,
                          .dataFiles = dataFiles,
                          .minimumForm = minimumForm,
                          .emitText = RecordEmit};
};

}  // namespace vorbix
