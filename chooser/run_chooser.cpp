#include "chooser/run_chooser.h"

#include <memory>
#include <new>
#include <string>

#include "chooser/fill_from_dictionary.h"
#include "chooser/word_file_writer.h"
#include "common/random_source.h"
#include "common/runtime_error.h"
#include "common/text_helpers.h"
#include "lexicon/lexicon.h"

namespace vorbix {
namespace {

// Every record of one chooser run, created once and kept until it ends.
struct ChooserWorld {
  Lexicon lexicon;
  LexiconSettings settings;
  Text speechTopic;
  Text savedPhrase;
  RandomSource random;
  std::unique_ptr<CandidateList> candidates;
};

Status Usage(Console& console) {
  WriteLine(console, "Usage: VORBSIFT <filename>");
  return Status::Exit(1);
}

// The target lies in the program's own directory whatever the argument says. A target the
// write could not replace is refused here, before any work.
Status FormTarget(const Platform& platform, std::string& target) {
  if (platform.arguments.size() != 1) return Usage(platform.console);
  target = std::string(DirectoryOf(platform.programPath)) + platform.arguments[0];
  switch (platform.files.PrepareReplacement(target)) {
    case ReplacementCheck::kReady:
      return Status::Ok();
    case ReplacementCheck::kOwnerNotKept:
      platform.console.WriteErrorLine("vorbsift: " + target +
                                      ": its owner, group and mode could not be kept by a new "
                                      "file; it stays as it is");
      return Usage(platform.console);
    case ReplacementCheck::kRefused:
      break;
  }
  return Usage(platform.console);
}

// A progress line shows at once, so a long run does not look hung.
void Report(Console& console, std::string_view line) {
  WriteLine(console, line);
  console.Flush();
}

Status Run(ChooserWorld& world, Platform& platform) {
  Console& console = platform.console;
  InitLexicon(world.lexicon, world.settings, world.speechTopic, kChooserNameCapacity);
  world.random.Randomize(platform.clock);
  // Taken before any file is read, so a shortage of memory shows before any work is done.
  world.candidates.reset(new (std::nothrow) CandidateList);
  if (!world.candidates) return RuntimeError(console, kErrorOutOfMemory);
  WriteLine(console, "");
  WriteLine(console, kChooserBanner);
  Report(console, "");
  std::string target;
  VORBIX_RETURN_IF_ENDED(FormTarget(platform, target));
  Report(console, "Loading...");
  VORBIX_RETURN_IF_ENDED(LoadWordFile(world.lexicon, world.settings, world.savedPhrase,
                                      {platform.files, console, platform.programPath}));
  Report(console, "Working... (This can take a little time)");
  VORBIX_RETURN_IF_ENDED(FillFromDictionary(world.lexicon, *world.candidates, world.random,
                                            {platform.files, console}));
  return WriteWordFile(world.lexicon, target, platform.files, console);
}

}  // namespace

int RunChooser(Platform& platform) {
  return ExitCodeOf(platform.console, [&platform] {
    auto world = std::make_unique<ChooserWorld>();
    Status status = Run(*world, platform);
    platform.console.Flush();
    return status.exitCode();
  });
}

}  // namespace vorbix
