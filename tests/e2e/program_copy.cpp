/*
 * Copies built programs into a temporary directory and runs them there with repeatable settings.
 * The constructor makes the first copy, Add and CopyFiles put more files beside it, and Run fills
 * in whatever the request leaves open before it hands over to RunProgram.
 */
#include "tests/e2e/program_copy.h"

#include <algorithm>
#include <filesystem>

#include "common/text_helpers.h"

namespace vorbix {
namespace {

namespace fs = std::filesystem;

// Replaces a file of the same name. The copy keeps the permission bits, so it can be executed.
std::string CopyInto(const TempDir& dir, std::string_view built, std::string_view name) {
  fs::path target = fs::path(dir.path()) / (name.empty() ? fs::path(built).filename() : name);
  fs::copy_file(built, target, fs::copy_options::overwrite_existing);
  return target.string();
}

bool SetsClock(const std::vector<std::string>& environment) {
  return std::any_of(environment.begin(), environment.end(), [](const std::string& entry) {
    return entry.starts_with("VORBIX_CLOCK=") || entry.starts_with("VORBIX_SEED=");
  });
}

}  // namespace

// The copy needs the directory to exist, which holds because dir is declared before program.
ProgramCopy::ProgramCopy(std::string_view built, std::string_view name)
    : program(CopyInto(dir, built, name)) {}

std::string ProgramCopy::Add(std::string_view built, std::string_view name) const {
  return CopyInto(dir, built, name);
}

void ProgramCopy::CopyFiles(std::string_view from, const std::vector<std::string>& names) const {
  // Without an overwrite option, a name that is already present makes the copy throw.
  for (const std::string& name : names) fs::copy_file(fs::path(from) / name, dir.File(name));
}

ProgramRun ProgramCopy::Run(std::vector<std::string> arguments, ProgramRequest request) const {
  if (request.program.empty()) request.program = program;
  // The arguments parameter always wins; any already in the request are dropped.
  request.arguments = std::move(arguments);
  if (request.workingDirectory.empty()) request.workingDirectory = dir.path();
  // The seed serves the shipped programs and the scripted twins alike, so no run of a test
  // depends on the time of day.
  if (!SetsClock(request.environment)) request.environment.push_back("VORBIX_SEED=4242");
  if (request.timeoutMs == 0) request.timeoutMs = kTimeLimitMs;
  return RunProgram(request);
}

std::string ProgramCopy::WithoutDirectory(std::string output) const {
  // Symbolic links are resolved first, so that the text matches a path printed in resolved form.
  std::string path = UpperCase(fs::canonical(dir.path()).string()).str();
  // The search restarts from the beginning each time but still ends, because the replacement
  // contains no slash and so cannot form the path again.
  for (std::size_t at; (at = output.find(path)) != std::string::npos;) {
    output.replace(at, path.size(), "<DIR>");
  }
  return output;
}

ProgramRequest AtClock(std::string_view start, std::string input) {
  return {.input = std::move(input), .environment = {"VORBIX_CLOCK=" + std::string(start)}};
}

}  // namespace vorbix
