#include "picker/run_picker.h"

#include <cstdint>
#include <string_view>

#include "common/data_file_names.h"
#include "common/file_problem.h"
#include "common/random_source.h"
#include "common/short_string.h"
#include "common/text_helpers.h"
#include "common/unix_options.h"
#include "common/user_directory.h"
#include "picker/parse_weight.h"

namespace vorbix {
namespace {

constexpr std::string_view kHelpLines[] = {
    "Usage: vorbmix DICTIONARY ORIGINAL",
    "Makes the next word file vorbgen.tmp: with odds DICTIONARY to ORIGINAL it runs",
    "vorbsift vorbgen.tmp (new words from the dictionary), else it copies vorbgen.dat.",
    "",
    "  -h, --help  this help",
    "  --version   the version",
    "",
    "See vorbmix(1).",
};

void WriteUsage(Console& console) {
  WriteLine(console, "Usage: VORBMIX <dictionary> <original>");
  WriteLine(console, "Where <dict>:<orig> is the probability ratio");
}

// One draw over the low 16 bits of the weights' sum. A drawn value above 32767 reads as
// negative, so outside the range 0 to 32767 it counts as at most any non-negative d.
bool DrawsDictionary(RandomSource& random, int32_t d, int32_t o) {
  auto n = static_cast<uint16_t>(static_cast<uint32_t>(d) + static_cast<uint32_t>(o));
  auto r = static_cast<int16_t>(static_cast<uint16_t>(random.Random(n) + 1));
  return int32_t{r} <= d;
}

// The chooser is looked for in the current directory, never on the search path; with a
// user directory, the one beside the picker serves when the current directory has none.
void StartChooser(Platform& platform) {
  std::string program = "./" + platform.files.Resolve(kChooserProgramName);
  if (!platform.userDirectory.empty() && !platform.files.IsReadableFile(program)) {
    program = std::string(DirectoryOf(platform.programPath)) + std::string(kChooserProgramName);
  }
  if (platform.processes.RunAndWait(program, kPickedWordFileName) == -1) {
    std::string reason = platform.processes.WhyNotStarted();
    if (!reason.empty()) {
      ReportFileProblem(platform.console, platform.files, platform.programPath,
                        "cannot run the chooser", program, reason);
    }
  }
}

// vorbgen.dat from the current directory, with a user directory else from there or from
// beside the picker, copied to vorbgen.tmp where the generator looks first.
void CopyWordFile(Platform& platform) {
  std::string from = CurrentOrDataFilePath(platform.files, platform.userDirectory,
                                           platform.programPath, kWordFileName);
  std::string to = platform.userDirectory + std::string(kPickedWordFileName);
  if (platform.files.CopyFile(from, to) == 0) return;
  std::string reason = platform.files.WhyNotReadable(from);
  if (!reason.empty()) {
    ReportFileProblem(platform.console, platform.files, platform.programPath,
                      "cannot copy word file", from, reason);
  } else {
    ReportFileProblem(platform.console, platform.files, platform.programPath,
                      "cannot write word file", to, platform.files.WhyNotWritable(to));
  }
}

}  // namespace

int RunPicker(Platform& platform) {
  if (AnswerUnixOption(platform.console, platform.arguments, "vorbmix", kHelpLines)) return 0;
  RandomSource random;
  random.Randomize(platform.clock);
  if (platform.arguments.size() != 2) {
    WriteUsage(platform.console);
    return 0;
  }
  int32_t d = ParseWeight(platform.arguments[0]);
  int32_t o = ParseWeight(platform.arguments[1]);
  // A failed start or copy is told on standard error only, and the chooser tells its own
  // failures: the exit code stays 0, the picker only decides where the next word file
  // comes from.
  if (DrawsDictionary(random, d, o)) {
    StartChooser(platform);
  } else {
    CopyWordFile(platform);
  }
  return 0;
}

}  // namespace vorbix
