#include "picker/run_picker.h"

#include <cstdint>
#include <string_view>

#include "common/data_file_names.h"
#include "common/file_problem.h"
#include "common/random_source.h"
#include "common/short_string.h"
#include "common/text_helpers.h"
#include "common/unix_options.h"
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

// The chooser is the one beside the picker's own file. Its exit code is the picker's; a
// signal that ended it gives 128 plus its number.
int StartChooser(Platform& platform) {
  ChooserProgram chooser = platform.dataFiles.Chooser();
  ChildEnd end;
  if (!chooser.placeKnown) {
    end = {false, 0, 0, "the picker's own directory is not known"};
  } else {
    end = platform.processes.RunAndWait(chooser.path, kPickedWordFileName);
  }
  if (!end.started) {
    ReportFileProblem(platform.console, platform.files, platform.programPath,
                      "cannot run the chooser", chooser.path, end.reason);
    return 1;
  }
  return end.signal != 0 ? 128 + end.signal : end.exitCode;
}

// vorbgen.dat from the current directory, with a user directory else from there or from
// beside the picker, copied to vorbgen.tmp where the generator looks first.
int CopyWordFile(Platform& platform) {
  std::string from = platform.dataFiles.FromCurrentDirectory(kWordFileName);
  std::string to = platform.dataFiles.PickedWordFile();
  FileOutcome outcome = platform.files.CopyFile(from, to);
  if (outcome.ok()) return 0;
  ReportFileProblem(platform.console, platform.files, platform.programPath,
                    outcome.atSource ? "cannot copy word file" : "cannot write word file",
                    outcome.atSource ? from : to, outcome.reason);
  return 1;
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
  // 0 only when the next word file was made: a script that goes on to the generator must
  // not use a stale one.
  return DrawsDictionary(random, d, o) ? StartChooser(platform) : CopyWordFile(platform);
}

}  // namespace vorbix
