// Loads any bytes, repeated up to 32 times, as the template file and makes sentences from it
// as a quote or a stream does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_world.h"
#include "screen/screen.h"
#include "sentences/expand_markers.h"
#include "sentences/generate_sentence.h"
#include "sentences/sentence_context.h"
#include "sentences/template_store.h"

namespace vorbix {
namespace {

constexpr int kSentences = 20;

// The first byte steers the run: bits 0-4 repeat the rest, bits 5-6 give the /MIN: value
// and bit 7 asks for stream layout.
struct Steering {
  int repeats = 1;
  int32_t minimumForm = 0;
  bool stream = false;
};

// Takes the steering byte off `bytes`, so the caller is left with only the template text. 0xA5,
// for example, gives 1 + 5 = 6 repeats, form 1 and stream layout; an empty input keeps the
// defaults.
Steering SteeringOf(std::string_view& bytes) {
  Steering steering;
  if (bytes.empty()) return steering;
  uint8_t first = static_cast<uint8_t>(bytes.front());
  bytes.remove_prefix(1);
  steering.repeats = 1 + (first & 31);
  steering.minimumForm = (first >> 5) & 3;
  steering.stream = (first & 0x80) != 0;
  return steering;
}

void ExpectStoreWhole(const TemplateStore& store) {
  Expect(store.templatesLoaded, "the store is loaded");
  Expect(store.storeLength <= kStoreSize, "the store stays in its block");
  Expect(store.templateCount >= 0 && store.templateCount <= kMaxTemplates, "template count");
  // ReadEntry moves `position` on past each entry, so a walk that does not end exactly at
  // storeLength is caught below. `last` starts empty, so a store without entries fails the final
  // check.
  uint16_t position = 0;
  Text last;
  while (!store.AtStoreEnd(position)) last = store.ReadEntry(position);
  Expect(position == store.storeLength, "the entries fill the store exactly");
  Expect(last.view() == ":END", "the store closes with its end entry");
}

}  // namespace
}  // namespace vorbix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorbix;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Hashed before the steering byte is taken off, so that byte affects the clock start and the
  // seed too.
  uint32_t hash = HashOf(bytes);
  Steering steering = SteeringOf(bytes);
  std::string file;
  // Repeating lets a short input grow towards the store's size and template limits: 100 bytes at
  // 32 repeats give 3200.
  for (int i = 0; i < steering.repeats; ++i) file += bytes;

  FuzzWords world(hash % kHundredthsPerDay);
  world.files.Write(kFuzzWordFilePath, kFuzzWords);
  world.files.Write(kFuzzTemplateFilePath, file);
  Expect(world.Load().ok(), "the word file loads");
  InstallMarkerExpansion(world.draws);

  ScreenSettings screenSettings;
  screenSettings.streamMode = steering.stream;
  Screen screen(world.console, screenSettings, world.words.random, "banner");
  screen.layout.lineLength = steering.stream ? screenSettings.maxLineLength : 60;
  TemplateStore store;
  SentenceContext context{.draws = world.draws,
                          .screen = screen,
                          .store = store,
                          .dataFiles = world.dataFiles,
                          .minimumForm = steering.minimumForm};
  // Nothing here loads the store beforehand: it has to be filled in the course of these calls, and
  // ExpectStoreWhole checks afterwards that it was.
  for (int i = 0; i < kSentences; ++i) {
    Expect(GenerateSentence(context, true).ok(), "an existing template file always loads");
    Expect(world.draws.activeExpansions == 0 && world.draws.activeDraws == 0, "draws end");
  }
  ExpectStoreWhole(store);
  std::string_view errors = world.console.errors;
  // The first line feed must be the last character, so a second line fails, and so does text
  // without a line end.
  Expect(errors.empty() || errors.find('\n') == errors.size() - 1, "at most one warning");
  Expect(errors.empty() || errors.starts_with("Warning: "), "only a warning on the error channel");
  return 0;
}
