#pragma once

#include <cstdint>
#include <string>

#include "common/file_system.h"
#include "common/short_string.h"
#include "common/text_reader.h"

namespace vorbix {

// One entry of a dictionary as the chooser reads it, with the number of the line it starts
// on (1 for the first).
struct DictionaryLine {
  int number = 0;
  bool readable = false;  // the run before the word is a number the chooser takes
  uint16_t mask = 0;      // the low 16 bits of that number when readable
  std::string start;      // the run of characters before the word, as it stands
  Text rest;              // the rest of the line, untrimmed, as the chooser keeps it
};

// Walks a dictionary entry by entry, as the chooser's reader does, but goes on after an
// entry whose number it cannot read, so that every such line can be named. Slower than the
// reader; meant for telling where a dictionary is broken, not for the chooser's passes.
class DictionaryLines {
 public:
  explicit DictionaryLines(InputFile& file) : text_(file) {}

  // The next entry; false at the end of the dictionary.
  bool Next(DictionaryLine& line);
  // The runtime error number of a failed read, 0 when every read succeeded.
  int error() const { return text_.error(); }

 private:
  // Skips the separators before the next entry, counting line ends; false at the end.
  bool FindEntry();

  TextReader text_;
  int lineNumber_ = 1;
};

// Why the chooser cannot read the entry, with its line and text: "line 3 does not begin
// with a number: \"5word\"".
std::string UnreadableEntryReason(const DictionaryLine& line);

// The first entry of the dictionary file whose number the chooser cannot read; false when
// every entry reads or the file cannot be read.
bool FindUnreadableEntry(FileSystem& files, const std::string& path, DictionaryLine& found);

}  // namespace vorbix
