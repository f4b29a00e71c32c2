/*
 * Turns the command line into one of two checks and prints the result. RunChecker answers help and
 * version first, then Run picks either the word and template files or a dictionary. In both cases
 * a file is first tested with Readable, its check fills a list of problems, and the list is
 * written out with a closing verdict that also gives the exit code. The lexicon filled by the word
 * file check is passed on to the template check, which is why the word file goes first.
 */
#include "checker/run_checker.h"

#include <memory>
#include <span>
#include <string>

#include "checker/dictionary_check.h"
#include "checker/template_file_check.h"
#include "checker/word_file_check.h"
#include "chooser/fill_from_dictionary.h"
#include "common/data_file_names.h"
#include "common/file_problem.h"
#include "common/runtime_error.h"
#include "common/unix_options.h"
#include "sentences/template_store.h"

namespace vorbix {
namespace {

constexpr std::string_view kDictionaryOption = "--dictionary";

// The first two lines must stay the usage lines, since Run prints exactly those when there are too
// many arguments.
constexpr std::string_view kHelpLines[] = {
    "Usage: vorbcheck [WORDFILE [TEMPLATEFILE]]",
    "       vorbcheck --dictionary [DICTIONARY]",
    "Checks a word file and a template file the way the generator reads them and prints",
    "FILE:LINE: problem for every mistake. Without arguments it checks the vorbgen.dat",
    "and vorbgen.sen that vorbgen would read. With --dictionary it checks a dictionary",
    "the way vorbsift reads it (without one, the Vorbgen.Dct that vorbsift would read)",
    "and counts its words for each category. Exit code 1 when it found a problem.",
    "",
    "  --dictionary  check a dictionary",
    "  -h, --help    this help",
    "  --version     the version",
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
  return platform.dataFiles.FromProgramDirectory(name);
}

// The closing line of a file: how many problems it has. Returns the exit code it asks for.
int WriteVerdict(Console& console, const std::string& path, std::size_t problems) {
  if (problems == 0) {
    console.Write(path + ": no problems\n");
    return 0;
  }
  console.Write(path + ": " + std::to_string(problems) +
                (problems == 1 ? " problem\n" : " problems\n"));
  return 1;
}

int Summarise(Console& console, const std::string& path, const FileProblems& problems) {
  WriteProblems(console, path, problems);
  return WriteVerdict(console, path, problems.size());
}

// A file that is not there or is no regular file is told on standard output with its kind,
// and on standard error with the system's reason.
bool Readable(Platform& platform, const std::string& path, std::string_view kind) {
  if (platform.files.IsReadableFile(path)) return true;
  std::string reason = platform.files.WhyNotReadable(path);
  platform.console.Write(path + ": cannot read the " + std::string(kind) +
                         (reason.empty() ? "" : ": " + reason) + "\n");
  ReportFileProblem(platform.console, platform.files, platform.programPath,
                    "cannot open " + std::string(kind), path, reason);
  return false;
}

int CheckDataFiles(Platform& platform) {
  const std::vector<std::string>& arguments = platform.arguments;
  // Arguments count by position, so a template file can be named only after a word file.
  std::string wordFile =
      arguments.size() >= 1 ? arguments[0] : DefaultFile(platform, kWordFileName);
  std::string templateFile =
      arguments.size() >= 2 ? arguments[1] : DefaultFile(platform, kTemplateFileName);
  auto world = std::make_unique<CheckerWorld>();
  InitLexicon(world->lexicon, world->settings, world->speechTopic, kGeneratorNameCapacity);
  int exitCode = 0;
  bool wordsRead = false;
  if (Readable(platform, wordFile, "word file")) {
    FileProblems problems;
    Status status =
        CheckWordFile(wordFile, {platform.dataFiles, platform.console}, world->lexicon, problems);
    // An ended status leaves at once with its own exit code: the problems found so far are not
    // printed and the template file is not looked at.
    if (!status.ok()) return status.exitCode();
    exitCode |= Summarise(platform.console, wordFile, problems);
    wordsRead = HoldsWords(world->lexicon);
  } else {
    // An unreadable word file does not end the run; the template file is still checked, and this 1
    // is merged into its verdict.
    exitCode = 1;
  }
  if (!Readable(platform, templateFile, "template file")) return 1;
  FileProblems problems;
  // Without words every section would look empty and each keyword drawing from one would be told,
  // so a null pointer switches the empty-section check off.
  const Lexicon* words = wordsRead ? &world->lexicon : nullptr;
  Status status = CheckTemplateFile(
      templateFile, {platform.files, platform.console, platform.programPath, words}, problems);
  if (!status.ok()) return status.exitCode();
  return exitCode | Summarise(platform.console, templateFile, problems);
}

// One line per category of the chooser: the words the dictionary has for it against the room
// of its table.
void WriteCounts(Console& console, const std::string& path, const std::vector<PassCount>& counts,
                 int stop) {
  std::string before = stop > 0 ? " before line " + std::to_string(stop) : "";
  for (const PassCount& count : counts) {
    std::string line =
        path + ": " + std::string(SectionHeader(count.category)) + " " +
        std::to_string(count.words) + (count.words == 1 ? " word" : " words") + before + " for " +
        std::to_string(CategoryCapacity(count.category, kChooserNameCapacity)) + " entries";
    // The count itself is uncapped, so a category can have more words than one pass keeps; the
    // line then tells how many take part.
    if (count.words > kMaxCandidates) {
      line += " (vorbsift draws from the first " + std::to_string(kMaxCandidates) + ")";
    }
    console.Write(line + "\n");
  }
}

int CheckDictionaryFile(Platform& platform) {
  const std::vector<std::string>& arguments = platform.arguments;
  // The option itself is arguments[0], so the path is the second argument.
  std::string path =
      arguments.size() >= 2 ? arguments[1] : DictionaryPath({platform.dataFiles, platform.console});
  if (!Readable(platform, path, "dictionary")) return 1;
  FileProblems problems;
  std::vector<PassCount> counts;
  int stop = CheckDictionary(platform.files, path, problems, counts);
  WriteProblems(platform.console, path, problems);
  WriteCounts(platform.console, path, counts, stop);
  return WriteVerdict(platform.console, path, problems.size());
}

int Run(Platform& platform) {
  const std::vector<std::string>& arguments = platform.arguments;
  // The option is recognised only in first place. It counts towards the limit of two arguments, so
  // it can be followed by one path at most.
  bool dictionary = !arguments.empty() && arguments[0] == kDictionaryOption;
  if (arguments.size() > 2) {
    // The help's own usage lines, the two ways to run the checker.
    for (std::string_view line : std::span(kHelpLines).first(2)) {
      platform.console.WriteErrorLine(line);
    }
    return 1;
  }
  return dictionary ? CheckDictionaryFile(platform) : CheckDataFiles(platform);
}

}  // namespace

int RunChecker(Platform& platform) {
  if (AnswerUnixOption(platform.console, platform.arguments, "vorbcheck", kHelpLines)) return 0;
  return ExitCodeOf(platform.console, [&platform] {
    int exitCode = Run(platform);
    // Flushed within the call that ExitCodeOf wraps, before the exit code is handed back.
    platform.console.Flush();
    return exitCode;
  });
}

}  // namespace vorbix
