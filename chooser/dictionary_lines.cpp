#include "chooser/dictionary_lines.h"

#include <string>

#include "chooser/character_classes.h"
#include "chooser/decimal_words.h"
#include "common/terminal_control.h"

namespace vorbix {

bool DictionaryLines::FindEntry() {
  for (int c = text_.Peek(); c != TextReader::kEnd; c = text_.Peek()) {
    if (!IsSeparator(static_cast<char>(c))) return true;
    text_.Skip();
    // CR LF is one line end; a CR or an LF alone is one too.
    if (c == '\n' || (c == '\r' && text_.Peek() != '\n')) ++lineNumber_;
  }
  return false;
}

bool DictionaryLines::Next(DictionaryLine& line) {
  if (!FindEntry()) return false;
  line.number = lineNumber_;
  line.start.clear();
  bool tooLong = false;
  for (int c = text_.Peek(); c != TextReader::kEnd && !IsSeparator(static_cast<char>(c));
       c = text_.Peek()) {
    // A number longer than any text holds is no number; what it was matters no more.
    if (line.start.size() <= Text::kCapacity) line.start += static_cast<char>(c);
    tooLong = tooLong || line.start.size() > Text::kCapacity;
    text_.Skip();
  }
  line.readable = !tooLong && ReadMask(line.start, false, line.mask);
  int next = text_.Peek();
  line.rest = text_.ReadLine();
  if (next != TextReader::kEnd) ++lineNumber_;
  return true;
}

std::string UnreadableEntryReason(const DictionaryLine& line) {
  return "line " + std::to_string(line.number) + " does not begin with a number: \"" +
         WithoutTerminalControl(line.start) + std::string(line.rest.view()) + "\"";
}

bool FindUnreadableEntry(FileSystem& files, const std::string& path, DictionaryLine& found) {
  OpenedFile opened = files.OpenForReading(path);
  if (!opened.file) return false;
  DictionaryLines lines(*opened.file);
  while (lines.Next(found)) {
    if (!found.readable) return true;
  }
  return false;
}

}  // namespace vorbix
