#include "generator/run_generator.h"

#include "common/runtime_error.h"
#include "common/unix_options.h"
#include "generator/command_line.h"
#include "generator/generator_world.h"
#include "generator/run_loop.h"
#include "lexicon/seed_stirring.h"
#include "sentences/expand_markers.h"

namespace vorbix {
namespace {

void ShowClosingBanner(GeneratorWorld& world) {
  world.output.WriteAt(0, 0, kBannerLine, kYellowOnBlue);
}

// Angle mode needs room to swing; both bounds of the angle start at the line length.
void FixUpLayout(GeneratorWorld& world) {
  GeneratorSettings& settings = world.settings;
  if (settings.maxLineLength <= 30) settings.angleMode = false;
  world.screen.layout.lineLength = settings.maxLineLength;
  world.screen.layout.angleMax = settings.maxLineLength;
}

Status Run(GeneratorWorld& world) {
  Platform& platform = world.platform;
  GeneratorSettings& settings = world.settings;
  InitLexicon(world.lexicon, settings, world.draws.speechTopic, kGeneratorNameCapacity);
  // A bare run draws no status line, not even the one before its command line is read.
  world.output.SetBare(AsksForBareOutput(platform.arguments));
  world.output.WriteAt(0, 0, kBannerLine, kBrightWhiteOnBlue);
  // Every other setting already holds its default: the world was made for this run.
  world.screen.layout = LayoutState{};
  SeedAtStart(world.draws);
  VORBIX_RETURN_IF_ENDED(ParseCommandLine(platform.arguments, settings, platform.console));
  world.output.SetBare(settings.bareOutput, settings.ansiEnabled);
  if (settings.bareOutput) platform.console.lineEnd = "\n";  // /LF is set by the command line
  world.output.lineEnd = platform.console.lineEnd;
  FixUpLayout(world);
  if (settings.ansiEnabled) platform.console.ResetAttributesAtEnd();
  SeedAfterOptions(world.draws, settings.shuffleCount);
  VORBIX_RETURN_IF_ENDED(LoadWordFile(world.lexicon, settings, world.draws.savedPhrase,
                                      {platform.dataFiles, world.output}));
  world.screen.layout.lastChar = ':';
  VORBIX_RETURN_IF_ENDED(RunLoop(world));
  ShowClosingBanner(world);
  return Status::Ok();
}

}  // namespace

GeneratorWorld::GeneratorWorld(Platform& platform)
    : platform(platform),
      draws(lexicon, settings, random, platform.clock, platform.unpredictable),
      output(platform.console),
      screen(output, settings, random, kBannerLine),
      sentences{.draws = draws,
                .screen = screen,
                .store = store,
                .dataFiles = platform.dataFiles,
                .minimumForm = settings.minimumForm} {
  InstallMarkerExpansion(draws);
}

int RunGenerator(Platform& platform) {
  if (AnswerUnixOption(platform.console, platform.arguments, "vorbgen", HelpLines())) {
    platform.console.Flush();
    return 0;
  }
  return ExitCodeOf(platform.console, [&platform] {
    // The word tables and the template store are large: keep them off the stack.
    auto world = std::make_unique<GeneratorWorld>(platform);
    Status status = Run(*world);
    world->output.Finish();
    platform.console.Flush();
    return status.exitCode();
  });
}

}  // namespace vorbix
