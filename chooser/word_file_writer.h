#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/file_system.h"
#include "common/status.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// The word file of all twelve tables: per category an empty line, its header, "; Max: "
// and its capacity, then every entry from 1 to the capacity, empty ones as empty lines.
// Lines end with CR LF; there is no end line.
std::string WordFileContent(const Lexicon& lexicon);

// True when the file-name part of the path, after its last "\", ":" or "/", is in any case
// the name of one of the system's own files: the word file, the template file, the
// dictionary and its licence, or a program.
bool IsProtectedTarget(std::string_view path);

// The chooser's target: its path as formed, the replacement prepared for it before any work,
// and where a failure's reason is told.
struct WordFileTarget {
  std::string path;
  std::unique_ptr<Replacement> file;
  std::function<void(std::string_view reason)> report;
};

// Writes "Saving..", replaces the target with the word file as a whole and writes the
// "Done" line with the path in capitals. A protected target is refused with exit code 1
// before anything is written; a failed write tells its reason and ends with its runtime
// error, and leaves an existing target as it was.
Status WriteWordFile(const Lexicon& lexicon, const WordFileTarget& target, Console& console);

}  // namespace vorbix
