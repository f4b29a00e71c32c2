#pragma once

#include <string>
#include <vector>

#include "common/file_system.h"

namespace vorbix {

// What the programs' loaders cannot tell about a data file: whether it is text at all, and
// which lines are longer than the 255 characters a line holds.
struct FileShape {
  bool binary = false;  // it holds NUL bytes or many other control bytes
  // Lines whose characters after the 255th are not all blanks, with those characters: the
  // loaders drop them.
  struct LongLine {
    int number;
    std::string dropped;
  };
  std::vector<LongLine> longLines;
  // The lines that are neither blank nor comments, with their first character.
  struct KeptLine {
    int number;
    char first;
  };
  std::vector<KeptLine> keptLines;
};

// A NUL byte, or more than one odd byte in eight, among the first 4 KiB of the file; false
// when it cannot be read.
bool LooksBinary(FileSystem& files, const std::string& path);

// Reads the file at path as the loaders read it (line ends, the end-of-text mark and the
// cleaning of terminal control alike). A file that cannot be read has the empty shape.
FileShape ShapeOf(FileSystem& files, const std::string& path);

}  // namespace vorbix
