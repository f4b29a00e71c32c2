#include "picker/run_picker.h"

#include <cstdint>
#include <string_view>

#include "common/random_source.h"
#include "common/short_string.h"
#include "picker/parse_weight.h"

namespace vorbix {
namespace {

constexpr std::string_view kChooserName = "vorbsift";
constexpr std::string_view kWordFile = "vorbgen.dat";
constexpr std::string_view kTarget = "vorbgen.tmp";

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

// The chooser is looked for in the current directory only, never on the search path.
void RunChooser(Platform& platform) {
  Text program = "./";
  program += platform.files.Resolve(kChooserName);
  platform.processes.RunAndWait(program.view(), kTarget);
}

}  // namespace

int RunPicker(Platform& platform) {
  RandomSource random;
  random.Randomize(platform.clock);
  if (platform.arguments.size() != 2) {
    WriteUsage(platform.console);
    return 0;
  }
  int32_t d = ParseWeight(platform.arguments[0]);
  int32_t o = ParseWeight(platform.arguments[1]);
  // Neither a failed start, the chooser's own exit code nor a failed copy is reported:
  // the picker only decides where the next word file comes from.
  if (DrawsDictionary(random, d, o)) {
    RunChooser(platform);
  } else {
    platform.files.CopyFile(kWordFile, kTarget);
  }
  return 0;
}

}  // namespace vorbix
