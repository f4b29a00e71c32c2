/*
 * Builds the word tables and fills them from a text file divided into sections. InitLexicon has to
 * run first, because it fixes the capacities and offsets that Add and Entry rely on; without it
 * each capacity is 0 and no word is taken. A load then empties the tables and walks the file line
 * by line, carrying the current section from header to header and appending words to that
 * section's table. Failures come back as a Status.
 */
#include "lexicon/lexicon.h"

#include <string>

#include "common/file_problem.h"
#include "common/runtime_error.h"
#include "common/text_helpers.h"
#include "common/text_reader.h"

namespace vorbix {
namespace {

constexpr std::string_view kCannotOpenWordFile = "cannot open word file";

}  // namespace

// Compares the whole key, so ":NOUN WORDS" is no header of NOUN and gives NO_CATEGORY.
int CategoryOfHeader(std::string_view key) {
  for (int category = 1; category <= kCategoryCount; ++category) {
    if (key == SectionHeader(category)) return category;
  }
  return NO_CATEGORY;
}

bool Lexicon::Add(int category, std::string_view word) {
  // The tables lie back to back, so a word past the capacity would overwrite the next category: an
  // 81st NAME would land on entry 1 of VERB.
  if (counts_[category] >= static_cast<uint16_t>(capacities_[category])) return false;
  ++counts_[category];
  SetEntry(category, counts_[category], word);
  return true;
}

void Lexicon::Clear() {
  for (WordText& word : words_) word.Clear();
  counts_.fill(0);
}

void InitLexicon(Lexicon& lexicon, LexiconSettings& settings, Text& speechTopic,
                 int16_t nameCapacity) {
  uint16_t offset = 0;
  for (int category = 1; category <= kCategoryCount; ++category) {
    // Each table starts where the one before it ends. PREP and PLACE take 50 each, so NOUN starts
    // at offset 100. nameCapacity must not exceed kGeneratorNameCapacity, for which words_ is
    // sized.
    int16_t capacity = CategoryCapacity(category, nameCapacity);
    lexicon.capacities_[category] = capacity;
    lexicon.offsets_[category] = offset;
    offset = static_cast<uint16_t>(offset + capacity);
  }
  lexicon.Clear();
  // Any word file name set earlier is lost here, so a caller's own settings must follow this call.
  settings = LexiconSettings{};
  speechTopic.Clear();
}

Status MissingFileMessage(Console& console, std::string_view name) {
  WriteLine(console, "");
  WriteLine(console, "\"" + UpperCase(name) + "\" word file missing!");
  WriteLine(console, "");
  return Status::Exit(1);
}

Status LoadWordFile(Lexicon& lexicon, const LexiconSettings& settings, Text& savedPhrase,
                    const WordFileSource& source) {
  std::string path = source.dataFiles.FromProgramDirectory(settings.wordFileName.view());
  return LoadWordFileFrom(lexicon, path, settings.wordFileName.view(), savedPhrase, source);
}

Status LoadWordFileFrom(Lexicon& lexicon, const std::string& path, std::string_view name,
                        Text& savedPhrase, const WordFileSource& source) {
  // Emptied before the file is looked at, so a failed load leaves no words of an earlier one.
  lexicon.Clear();
  savedPhrase.Clear();
  FileSystem& files = source.dataFiles.files();
  const std::string& programPath = source.dataFiles.programPath();
  if (!files.IsReadableFile(path)) {
    ReportFileProblem(source.console, files, programPath, kCannotOpenWordFile, path,
                      files.WhyNotReadable(path));
    return MissingFileMessage(source.console, name);
  }
  OpenedFile opened = files.OpenForReading(path);
  // A file that passed the check above can still fail to open; that ends in the error code of the
  // open, not in the missing-file message.
  if (!opened.file) {
    ReportFileProblem(source.console, files, programPath, kCannotOpenWordFile, path, opened.reason);
    return RuntimeError(source.console, opened.error);
  }
  TextReader reader(*opened.file);
  int section = NO_CATEGORY;
  for (int number = 1;; ++number) {
    Text line = Trim(reader.ReadLine().view());
    Text key = UpperCase(line.view());
    if (!line.empty() && line[0] != ';') {
      bool added = false;
      if (key[0] == ':') {
        // An unknown header sets NO_CATEGORY, so the words under it are dropped instead of joining
        // the section before.
        section = CategoryOfHeader(key.view());
      } else if (section != NO_CATEGORY) {
        added = lexicon.Add(section, line.view());  // a full table drops the word silently
      }
      if (source.observer != nullptr) (*source.observer)({number, line.view(), section, added});
    }
    // Tested after the line is handled, so a last word without a line end still counts.
    if (key == ":END" || reader.AtEnd()) break;
  }
  // Words added before a read error stay in the tables.
  if (reader.error() != 0) return RuntimeError(source.console, reader.error());
  return Status::Ok();
}

}  // namespace vorbix
