#include "chooser/run_chooser.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

#include "chooser/fill_from_dictionary.h"
#include "chooser/word_file_writer.h"
#include "common/file_problem.h"
#include "common/random_source.h"
#include "common/runtime_error.h"
#include "common/text_helpers.h"
#include "common/unix_options.h"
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

constexpr std::string_view kHelpLines[] = {
    "Usage: vorbsift WORDFILE",
    "Writes a new word file WORDFILE whose nouns, plurals, verbs, adverbs, adjectives,",
    "verbs in -ing and special nouns are drawn from the dictionary Vorbgen.Dct; the",
    "other sections are those of vorbgen.dat. WORDFILE is written into the user's",
    "Vorbix directory when there is one, else beside the program.",
    "",
    "  -h, --help, /?  this help",
    "  --version       the version",
    "",
    "See vorbsift(1).",
};

// The options of a Unix program; any other argument that starts with "-" is refused, so
// that no word file is ever named like an option.
std::optional<Status> AnswerOptions(const Platform& platform) {
  Console& console = platform.console;
  if (AnswerUnixOption(console, platform.arguments, "vorbsift", kHelpLines)) return Status::Exit(0);
  for (const std::string& argument : platform.arguments) {
    if (argument == "/?") {
      WriteHelpLines(console, kHelpLines);
      return Status::Exit(0);
    }
  }
  for (const std::string& argument : platform.arguments) {
    if (argument.starts_with("-")) {
      console.WriteErrorLine("vorbsift: unknown option " + argument +
                             " (vorbsift --help tells the usage)");
      return Status::Exit(1);
    }
  }
  return std::nullopt;
}

Status Usage(Console& console) {
  WriteLine(console, "Usage: VORBSIFT <filename>");
  return Status::Exit(1);
}

// The target lies in the user directory, or without one in the program's own directory,
// whatever the argument says. Its replacement is made here, before any work, so that a
// target the write could not replace is refused at once.
Status FormTarget(const Platform& platform, WordFileTarget& target) {
  if (platform.arguments.size() != 1) return Usage(platform.console);
  target.path = platform.dataFiles.ChooserTarget(platform.arguments[0]);
  target.report = [&platform, path = target.path](std::string_view reason) {
    ReportFileProblem(platform.console, platform.files, platform.programPath,
                      "cannot write word file", path, reason);
  };
  PreparedReplacement prepared = platform.files.PrepareReplacement(target.path);
  switch (prepared.check) {
    case ReplacementCheck::kReady:
      target.file = std::move(prepared.file);
      return Status::Ok();
    case ReplacementCheck::kOwnerNotKept:
      ReportFileProblem(platform.console, platform.files, platform.programPath,
                        "cannot keep the owner, group and mode of word file", target.path,
                        prepared.problem.reason + "; it stays as it is");
      return Usage(platform.console);
    case ReplacementCheck::kRefused:
      break;
  }
  target.report(prepared.problem.reason);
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
  WordFileTarget target;
  VORBIX_RETURN_IF_ENDED(FormTarget(platform, target));
  Report(console, "Loading...");
  VORBIX_RETURN_IF_ENDED(LoadWordFile(world.lexicon, world.settings, world.savedPhrase,
                                      {platform.dataFiles, console}));
  Report(console, "Working... (This can take a little time)");
  VORBIX_RETURN_IF_ENDED(FillFromDictionary(world.lexicon, *world.candidates, world.random,
                                            {platform.dataFiles, console}));
  return WriteWordFile(world.lexicon, target, console);
}

}  // namespace

int RunChooser(Platform& platform) {
  if (std::optional<Status> answered = AnswerOptions(platform)) {
    platform.console.Flush();
    return answered->exitCode();
  }
  return ExitCodeOf(platform.console, [&platform] {
    auto world = std::make_unique<ChooserWorld>();
    Status status = Run(*world, platform);
    platform.console.Flush();
    return status.exitCode();
  });
}

}  // namespace vorbix
