#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/testing/temp_dir.h"
#include "tests/e2e/run_program.h"

namespace vorbix {

// Long enough for the sanitizer build; a run that takes longer counts as a hang.
inline constexpr int kTimeLimitMs = 120'000;

// Built programs copied into a fresh directory, where each looks for its data files, and
// run from there.
class ProgramCopy {
 public:
  // Copies the built program under its own name, or under `name` when one is given.
  explicit ProgramCopy(std::string_view built, std::string_view name = {});

  // Copies one more built program beside the first and returns the copy's path.
  std::string Add(std::string_view built, std::string_view name = {}) const;
  // Copies the named files of another directory in, keeping their names.
  void CopyFiles(std::string_view from, const std::vector<std::string>& names) const;

  // Runs the copy, or the request's program when it names one: in dir unless the request
  // names another directory, on the scripted clock from 4242 (VORBIX_SEED) unless the request
  // sets VORBIX_CLOCK or VORBIX_SEED, and killed after kTimeLimitMs unless the request sets
  // its own limit.
  ProgramRun Run(std::vector<std::string> arguments, ProgramRequest request = {}) const;

  // The output with this directory's path, as the chooser prints it in capitals, made
  // neutral as "<DIR>".
  std::string WithoutDirectory(std::string output) const;

  std::vector<std::string> Entries() const { return dir.Entries(); }

  TempDir dir;
  std::string program;
};

// A request for a run on the scripted clock from this start, with this standard input.
ProgramRequest AtClock(std::string_view start, std::string input = {});

}  // namespace vorbix
