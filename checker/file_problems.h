#pragma once

#include <string>
#include <vector>

#include "common/console.h"
#include "common/file_system.h"

namespace vorbix {

// One mistake in a data file, at its line (1 for the first).
struct FileProblem {
  int line;
  std::string text;
};
using FileProblems = std::vector<FileProblem>;

// Adds the first line after the closing line at endLine that is neither blank nor a comment:
// the programs never read it. Nothing when endLine is 0, a file without a closing line.
void AddTextAfterEnd(FileSystem& files, const std::string& path, int endLine,
                     FileProblems& problems);

// Writes "FILE:LINE: problem" for each, in line order.
void WriteProblems(Console& console, const std::string& path, FileProblems problems);

}  // namespace vorbix
