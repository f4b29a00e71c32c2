// Timings of the inner work of the generator and the chooser over the shipped data files:
// the seed shuffle, one word draw, one sentence, the layout of one sentence and one pass
// over a large dictionary. Whole-program timings against other programs are bench/run's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "chooser/fill_from_dictionary.h"
#include "common/clock.h"
#include "common/console.h"
#include "common/posix_clock.h"
#include "common/posix_file_system.h"
#include "common/random_source.h"
#include "common/testing/memory_file_system.h"
#include "common/unpredictable_byte.h"
#include "generator/generator_settings.h"
#include "lexicon/draw_context.h"
#include "lexicon/lexicon.h"
#include "lexicon/seed_stirring.h"
#include "lexicon/word_draw.h"
#include "screen/emit_text.h"
#include "screen/screen.h"
#include "sentences/expand_markers.h"
#include "sentences/generate_sentence.h"
#include "sentences/sentence_context.h"
#include "sentences/template_store.h"

namespace vorbix {
namespace {

// The data files are found beside this path, as the generator finds them beside itself.
constexpr std::string_view kProgramPath = "/vorbix/vorbgen";

// Swallows output and keeps only its size; answers every key with Q.
class NullConsole final : public Console {
 public:
  void Write(std::string_view bytes) override { written += bytes.size(); }
  void Flush() override {}
  char ReadKey() override { return 'Q'; }
  void WriteAt(uint8_t, uint8_t, std::string_view, uint8_t) override {}
  void WriteErrorLine(std::string_view) override {}

  std::size_t written = 0;
};

template <typename ClockType>
ClockType MakeClock() {
  if constexpr (std::is_same_v<ClockType, ScriptedClock>) {
    return ScriptedClock(4242);
  } else {
    return ClockType();
  }
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "inner_work_bench: %s\n", what);
  std::exit(1);
}

// The shipped word and template files, read once into memory beside kProgramPath so that
// the timings leave the disk out.
MemoryFileSystem ShippedDataFiles() {
  PosixFileSystem disk;
  MemoryFileSystem files;
  for (const char* name : {"vorbgen.dat", "vorbgen.sen"}) {
    if (files.CopyIn(disk, std::string(VORBIX_DATA_DIR) + "/" + name,
                     "/vorbix/" + std::string(name)) != 0) {
      Fail("a shipped data file did not read");
    }
  }
  return files;
}

// The generator's records with the shipped word file loaded, the template file loaded on
// the first sentence, and the clock either scripted or the real one.
struct GeneratorBench {
  explicit GeneratorBench(Clock& clock) : clock(clock) {
    InitLexicon(lexicon, settings, draws.speechTopic, kGeneratorNameCapacity);
    InstallMarkerExpansion(draws);
    SeedAtStart(draws);
    Status loaded = LoadWordFile(lexicon, settings, draws.savedPhrase, {dataFiles, console});
    if (!loaded.ok()) Fail("the shipped word file did not load");
  }

  Clock& clock;
  NullConsole console;
  MemoryFileSystem files = ShippedDataFiles();
  DataFiles dataFiles{files, std::string(kProgramPath)};
  GeneratorSettings settings;
  Lexicon lexicon;
  RandomSource random;
  ScriptedUnpredictableByte unpredictable;
  DrawContext draws{lexicon, settings, random, clock, unpredictable};
  Screen screen{console, settings, random, kBannerLine};
  TemplateStore store;
  SentenceContext sentences{.draws = draws,
                            .screen = screen,
                            .store = store,
                            .dataFiles = dataFiles,
                            .minimumForm = settings.minimumForm};
};

// The shuffle with the test clock, and with the real one, whose readings it makes.
template <typename ClockType>
void BM_ShuffleSeed(benchmark::State& state) {
  ClockType clock = MakeClock<ClockType>();
  auto world = std::make_unique<GeneratorBench>(clock);
  for (auto _ : state) {
    ShuffleSeed(world->draws);
    benchmark::DoNotOptimize(world->random.seed);
  }
}
BENCHMARK(BM_ShuffleSeed<ScriptedClock>);
BENCHMARK(BM_ShuffleSeed<PosixClock>);

void BM_SystemClockReading(benchmark::State& state) {
  PosixClock clock;
  for (auto _ : state) benchmark::DoNotOptimize(clock.ReadHundredths());
}
BENCHMARK(BM_SystemClockReading);

// One draw of each category in turn, markers expanded.
void BM_DrawWord(benchmark::State& state) {
  ScriptedClock clock(4242);
  auto world = std::make_unique<GeneratorBench>(clock);
  int16_t category = PREP;
  for (auto _ : state) {
    Text word = DrawWord(world->draws, category, world->lexicon.count(category));
    benchmark::DoNotOptimize(word);
    category = static_cast<int16_t>(category % kCategoryCount + 1);
  }
}
BENCHMARK(BM_DrawWord);

// One quote's sentence with the shipped templates, laid out on the null console.
void BM_GenerateSentence(benchmark::State& state) {
  ScriptedClock clock(4242);
  auto world = std::make_unique<GeneratorBench>(clock);
  if (!GenerateSentence(world->sentences, true).ok()) Fail("the shipped templates did not load");
  for (auto _ : state) {
    benchmark::DoNotOptimize(GenerateSentence(world->sentences, true).ok());
    MixClockIntoSeed(world->draws);
  }
  state.SetBytesProcessed(static_cast<int64_t>(world->console.written));
}
BENCHMARK(BM_GenerateSentence);

void BM_EmitText(benchmark::State& state) {
  ScriptedClock clock(4242);
  auto world = std::make_unique<GeneratorBench>(clock);
  world->settings.streamMode = true;
  const Text sentence = "the purple goats tickle an umbrella without a doubt, at midnight. ";
  for (auto _ : state) EmitText(world->screen, true, sentence);
  state.SetBytesProcessed(static_cast<int64_t>(world->console.written));
}
BENCHMARK(BM_EmitText);

// 200,000 entries where every category has fewer words than a pass keeps, so every pass
// reads the whole dictionary.
std::string LargeDictionary() {
  constexpr int kEntries = 200'000, kTaggedEvery = 12;
  std::string bytes;
  for (int i = 0; i < kEntries; ++i) {
    constexpr int kPasses = static_cast<int>(kPassCategories.size());
    int mask = i % kTaggedEvery == 0 ? CategoryBit(1 + i / kTaggedEvery % kPasses)
                                     : CategoryBit(kPasses + 1) << (i % 5);
    bytes += std::to_string(mask) + " word" + std::to_string(i * 7919 % 100'000) + "\r\n";
  }
  return bytes;
}

// The seven passes of one chooser run, each a full read of the dictionary.
void BM_FillFromDictionary(benchmark::State& state) {
  NullConsole console;
  MemoryFileSystem files;
  files.Write(kDictionaryName, LargeDictionary());
  files.readPiece = SIZE_MAX;  // the pass times the reading of entries, not the pieces
  const std::size_t dictionarySize = files.Read(kDictionaryName).size();
  Lexicon lexicon;
  LexiconSettings settings;
  Text speechTopic;
  InitLexicon(lexicon, settings, speechTopic, kChooserNameCapacity);
  RandomSource random;
  auto candidates = std::make_unique<CandidateList>();
  DataFiles dataFiles(files, "");
  for (auto _ : state) {
    if (!FillFromDictionary(lexicon, *candidates, random, {dataFiles, console}).ok()) {
      Fail("the dictionary did not read");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 7 * dictionarySize));
}
BENCHMARK(BM_FillFromDictionary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorbix

BENCHMARK_MAIN();
