#pragma once

#include <cstdint>
#include <string_view>

#include "common/data_files.h"
#include "common/short_string.h"
#include "lexicon/draw_context.h"
#include "screen/emit_text.h"
#include "screen/screen.h"
#include "sentences/template_store.h"

namespace vorbix {

// Hands one finished piece of text to the screen with its sentenceStart flag.
using EmitFunction = void (*)(Screen& screen, bool sentenceStart, const Text& text);

// Everything sentence generation reads and changes, built once per run from the run's own
// records (after InstallMarkerExpansion on the draws):
//   SentenceContext sentences{.draws = draws, .screen = screen, .store = store,
//                             .dataFiles = platform.dataFiles,
//                             .minimumForm = settings.minimumForm};
// draws and screen share one RandomSource. Messages of the template file go to
// screen.console.
struct SentenceContext {
  DrawContext& draws;
  Screen& screen;
  TemplateStore& store;        // loaded by the first GenerateSentence
  const DataFiles& dataFiles;  // where the template file is found
  const int32_t& minimumForm;  // the /MIN: setting, read at every call; 0 = no limit
  EmitFunction emitText = EmitText;
  // Whether the last GenerateSentence handed any text to emitText.
  bool handedText = false;

  void Emit(bool sentenceStart, const Text& text) {
    handedText = true;
    emitText(screen, sentenceStart, text);
  }
};

}  // namespace vorbix
