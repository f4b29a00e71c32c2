// Splits any bytes into program arguments at line ends and NUL bytes, applies them as the
// generator's command line, and runs the whole generator with them over in-memory files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "fuzz/fuzz_world.h"
#include "generator/command_line.h"
#include "generator/generator_settings.h"
#include "generator/run_generator.h"

namespace vorbix {
namespace {

constexpr std::size_t kMaxArguments = 64;
// Appended to every run so that it stays short: later switches win.
constexpr std::string_view kShortRun[] = {"/Q3", "/MY40"};

std::vector<std::string> ArgumentsOf(std::string_view bytes) {
  std::vector<std::string> arguments;
  while (!bytes.empty() && arguments.size() < kMaxArguments) {
    std::size_t end = bytes.find_first_of(std::string_view("\n\0", 2));
    if (end == std::string_view::npos) end = bytes.size();
    arguments.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end == bytes.size() ? end : end + 1);
  }
  return arguments;
}

void ExpectUsageOrNothing(const std::vector<std::string>& arguments) {
  GeneratorSettings settings;
  FakeConsole console;
  Status status = ParseCommandLine(arguments, settings, console);
  if (status.ok()) {
    Expect(console.output.empty(), "switches write nothing");
    return;
  }
  Expect(status.exitCode() == 0, "the usage screen ends with code 0");
  // With /LF anywhere the screen's lines end in a bare line feed.
  Expect(console.output.starts_with(std::string(console.lineEnd) + std::string(kBannerLine)),
         "the usage screen");
}

}  // namespace
}  // namespace vorbix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorbix;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments = ArgumentsOf(bytes);
  ExpectUsageOrNothing(arguments);

  for (std::string_view limit : kShortRun) arguments.emplace_back(limit);
  FuzzWords world(HashOf(bytes) % kHundredthsPerDay);
  world.files.Write(kFuzzWordFilePath, kFuzzWords);
  world.files.Write(kFuzzTemplateFilePath, kFuzzTemplates);
  FakeProcessRunner processes;  // the generator starts no child
  Platform platform{.clock = world.words.clock,
                    .unpredictable = world.words.unpredictable,
                    .files = world.files,
                    .console = world.console,
                    .processes = processes,
                    .programPath = std::string(kFuzzProgramPath),
                    .arguments = arguments};
  int exitCode = RunGenerator(platform);
  bool missing = world.console.output.find(" word file missing!") != std::string::npos;
  Expect(exitCode == 0 || (exitCode == 1 && missing), "a run ends well or tells what is missing");
  // A missing file is also named on the error channel; nothing else goes there.
  Expect(world.console.errors.empty() || missing, "only a missing file on the error channel");
  return 0;
}
