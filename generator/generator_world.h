#pragma once

#include <memory>

#include "common/platform.h"
#include "common/random_source.h"
#include "generator/generator_settings.h"
#include "lexicon/draw_context.h"
#include "lexicon/lexicon.h"
#include "screen/bare_output.h"
#include "screen/screen.h"
#include "sentences/sentence_context.h"
#include "sentences/template_store.h"

namespace vorbix {

// Every record of one generator run, created once at start and kept until the run ends.
// The word draws and the text layout share one random source; everything the run shows goes
// through `output`, which /BARE reduces to the generated text.
struct GeneratorWorld {
  explicit GeneratorWorld(Platform& platform);

  Platform& platform;
  GeneratorSettings settings;
  Lexicon lexicon;
  RandomSource random;
  DrawContext draws;
  BareOutput output;
  Screen screen;
  TemplateStore store;
  SentenceContext sentences;
};

}  // namespace vorbix
