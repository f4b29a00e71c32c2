#include "generator/run_generator.h"

#include "generator/command_line.h"
#include "generator/generator_settings.h"
#include "lexicon/draw_context.h"
#include "lexicon/lexicon.h"
#include "lexicon/seed_stirring.h"
#include "screen/screen.h"

namespace vorbix {
namespace {

constexpr uint8_t kBannerAttribute = 0x1F;   // bright white on blue
constexpr uint8_t kClosingAttribute = 0x1E;  // yellow on blue

// Every record of one generator run, created once and kept until it ends.
struct GeneratorWorld {
  explicit GeneratorWorld(Platform& platform)
      : platform(platform),
        draws(lexicon, settings, random, platform.clock, platform.unpredictable),
        screen(platform.console, settings, random, kBannerLine) {}

  Platform& platform;
  GeneratorSettings settings;
  Lexicon lexicon;
  RandomSource random;
  DrawContext draws;
  Screen screen;
};

void ShowClosingBanner(GeneratorWorld& world) {
  world.platform.console.WriteAt(0, 0, kBannerLine, kClosingAttribute);
}

Status Run(GeneratorWorld& world) {
  Platform& platform = world.platform;
  GeneratorSettings& settings = world.settings;
  InitLexicon(world.lexicon, settings, world.draws.speechTopic, kGeneratorNameCapacity);
  world.screen.layout.spinnerChar = '\\';
  platform.console.WriteAt(0, 0, kBannerLine, kBannerAttribute);
  static_cast<ScreenSettings&>(settings) = ScreenSettings{};
  world.screen.layout = LayoutState{};
  SeedAtStart(world.draws);
  VORBIX_RETURN_IF_ENDED(ParseCommandLine(platform.arguments, settings, platform.console));
  if (settings.maxLineLength <= 30) settings.angleMode = false;
  world.screen.layout.lineLength = settings.maxLineLength;
  world.screen.layout.angleMax = settings.maxLineLength;
  SeedAfterOptions(world.draws, settings.shuffleCount);
  VORBIX_RETURN_IF_ENDED(LoadWordFile(world.lexicon, settings, world.draws.savedPhrase,
                                      {platform.files, platform.console, platform.programPath}));
  world.screen.layout.lastChar = ':';
  ShowClosingBanner(world);
  return Status::Ok();
}

}  // namespace

int RunGenerator(Platform& platform) {
  auto world = std::make_unique<GeneratorWorld>(platform);
  Status status = Run(*world);
  platform.console.Flush();
  return status.exitCode();
}

}  // namespace vorbix
