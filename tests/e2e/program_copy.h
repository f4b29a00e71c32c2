#pragma once

#include <filesystem>
#include <string>

#include "common/testing/temp_dir.h"

namespace vorbix {

// Copies a built program into the directory, where it looks for its data files.
inline std::string CopyProgramInto(const TempDir& dir, const std::string& program) {
  std::filesystem::path target =
      std::filesystem::path(dir.path()) / std::filesystem::path(program).filename();
  std::filesystem::copy_file(program, target, std::filesystem::copy_options::overwrite_existing);
  return target.string();
}

}  // namespace vorbix
