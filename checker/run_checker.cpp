#include "checker/run_checker.h"

#include <memory>
#include <string>

#include "checker/template_file_check.h"
#include "checker/word_file_check.h"
#include "common/data_file_names.h"
#include "common/runtime_error.h"
#include "common/unix_options.h"
#include "common/user_directory.h"
#include "sentences/template_store.h"

namespace vorbix {
namespace {

constexpr std::string_view kHelpLines[] = {
    "Usage: vorbcheck [WORDFILE [TEMPLATEFILE]]",
    "Checks a word file and a template file the way the generator reads them and prints",
    "FILE:LINE: problem for every mistake. Without arguments it checks the vorbgen.dat",
    "and vorbgen.sen that vorbgen would read. Exit code 1 when it found a problem.",
    "",
    "  -h, --help  this help",
    "  --version   the version",
    "",
    "See vorbcheck(1).",
};

// Every record of one checker run; the word tables are large, so they live on the heap.
struct CheckerWorld {
  Lexicon lexicon;
  LexiconSettings settings;
  Text speechTopic;
};

std::string DefaultFile(Platform& platform, std::string_view name) {
  return DataFilePath(platform.files, platform.userDirectory, platform.programPath, name);
}

int Summarise(Console& console, const std::string& path, const FileProblems& problems) {
  WriteProblems(console, path, problems);
  if (problems.empty()) {
    console.Write(path + ": no problems\n");
    return 0;
  }
  console.Write(path + ": " + std::to_string(problems.size()) +
                (problems.size() == 1 ? " problem\n" : " problems\n"));
  return 1;
}

int Run(Platform& platform) {
  const std::vector<std::string>& arguments = platform.arguments;
  if (arguments.size() > 2) {
    platform.console.WriteErrorLine("Usage: vorbcheck [WORDFILE [TEMPLATEFILE]]");
    return 1;
  }
  std::string wordFile =
      arguments.size() >= 1 ? arguments[0] : DefaultFile(platform, kWordFileName);
  std::string templateFile =
      arguments.size() >= 2 ? arguments[1] : DefaultFile(platform, kTemplateFileName);
  auto world = std::make_unique<CheckerWorld>();
  InitLexicon(world->lexicon, world->settings, world->speechTopic, kGeneratorNameCapacity);
  int exitCode = 0;
  FileProblems wordProblems, templateProblems;
  Status words = CheckWordFile(wordFile, {platform.files, platform.console, platform.programPath},
                               world->lexicon, wordProblems);
  if (!words.ok()) return 1;
  exitCode |= Summarise(platform.console, wordFile, wordProblems);
  Status templates = CheckTemplateFile(templateFile, platform.files, platform.console,
                                       platform.programPath, world->lexicon, templateProblems);
  if (!templates.ok()) return 1;
  exitCode |= Summarise(platform.console, templateFile, templateProblems);
  return exitCode;
}

}  // namespace

int RunChecker(Platform& platform) {
  if (AnswerUnixOption(platform.console, platform.arguments, "vorbcheck", kHelpLines)) return 0;
  return ExitCodeOf(platform.console, [&platform] {
    int exitCode = Run(platform);
    platform.console.Flush();
    return exitCode;
  });
}

}  // namespace vorbix
