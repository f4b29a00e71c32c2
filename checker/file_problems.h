#pragma once

#include <string>
#include <vector>

#include "common/console.h"
#include "common/file_system.h"

namespace vorbix {

// One mistake in a data file, at its line (1 for the first; 0 for the file as a whole).
struct FileProblem {
  int line;
  std::string text;
};
using FileProblems = std::vector<FileProblem>;

// Adds the first line after the closing line at endLine that is neither blank nor a comment:
// the programs never read it. Nothing when endLine is 0, a file without a closing line.
void AddTextAfterEnd(FileSystem& files, const std::string& path, int endLine,
                     FileProblems& problems);

// Tells once why a file gives the generator nothing: at otherKindLine, that it looks like a
// file of another kind (otherKind says so); without such a line (0), at line 1, that it is
// empty (empty says so).
void TellUnusableFile(int otherKindLine, std::string_view otherKind, std::string_view empty,
                      FileProblems& problems);

// Writes "FILE:LINE: problem" for each, in line order, then "FILE: problem" for those of the
// whole file.
void WriteProblems(Console& console, const std::string& path, FileProblems problems);

}  // namespace vorbix
