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

// The first line after lineNumber that is neither blank nor a comment, or 0: what the
// programs never read because it stands after the file's closing line.
int FirstLineAfter(FileSystem& files, const std::string& path, int lineNumber);

// Writes "FILE:LINE: problem" for each, in line order.
void WriteProblems(Console& console, const std::string& path, FileProblems problems);

}  // namespace vorbix
