#pragma once

#include <string>
#include <vector>

#include "checker/file_problems.h"
#include "common/file_system.h"

namespace vorbix {

// How many words of the dictionary one of the chooser's passes finds for its category.
struct PassCount {
  int category;
  long words;
};

// Reads the dictionary at path with the chooser's own reader and lists what it cannot use:
// lines that do not begin with a number (the chooser stops there with runtime error 106),
// words longer than a word holds or empty, and categories that no entry serves. Fills the
// count of each pass. Returns the line where the chooser stops reading, 0 when it reads the
// whole dictionary, -1 when the file is no dictionary at all (and nothing is counted).
int CheckDictionary(FileSystem& files, const std::string& path, FileProblems& problems,
                    std::vector<PassCount>& counts);

}  // namespace vorbix
