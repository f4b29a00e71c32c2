/*
 * Reads a dictionary line by line to find entries vorbsift would stop at or cut, then once per
 * pass to count the words each category gets. CheckDictionary drives both and the file is opened
 * anew for each reading, so no reader's position carries over. A binary file, or one with
 * unreadable lines and no readable one, ends the check with -1 before any counting. Problems are
 * gathered in the caller's list, and the line of the first unreadable entry is handed through as
 * the place where the chooser stops.
 */
#include "checker/dictionary_check.h"

#include <iterator>

#include "checker/file_shape.h"
#include "chooser/dictionary_lines.h"
#include "chooser/dictionary_reader.h"
#include "chooser/fill_from_dictionary.h"
#include "common/text_helpers.h"
#include "lexicon/lexicon.h"

namespace vorbix {
namespace {

// Past this many unreadable lines the rest are counted, not told one by one.
constexpr int kToldUnreadable = 20;

// The bits of every pass together.
constexpr uint16_t PassBitsOf() {
  uint16_t bits = 0;
  // Passes are numbered from 1 while kPassCategories is indexed from 0, so the bound is inclusive
  // here and CheckDictionary subtracts 1 for its lookup.
  for (int pass = 1; pass <= static_cast<int>(std::size(kPassCategories)); ++pass) {
    bits = static_cast<uint16_t>(bits | CategoryBit(pass));
  }
  return bits;
}
constexpr uint16_t kPassBits = PassBitsOf();

void CheckWord(const DictionaryLine& line, FileProblems& problems) {
  if ((line.mask & kPassBits) == 0) return;  // never a candidate
  Text word = Trim(line.rest.view());
  if (word.empty()) {
    problems.push_back({line.number,
                        "entry without a word: vorbsift may draw it as an empty "
                        "entry of the new word file"});
  } else if (word.size() > WordText::kCapacity) {
    problems.push_back({line.number, "word longer than " + std::to_string(WordText::kCapacity) +
                                         " characters becomes \"" +
                                         std::string(word.view().substr(0, WordText::kCapacity)) +
                                         "\""});
  }
}

// Every entry line by line. Returns the line where the chooser stops, 0 when it reads to the
// end, -1 when no entry at all begins with a number.
int CheckLines(FileSystem& files, const std::string& path, FileProblems& problems) {
  OpenedFile opened = files.OpenForReading(path);
  if (!opened.file) return 0;
  DictionaryLines lines(*opened.file);
  int unreadable = 0, readable = 0, firstUnreadable = 0, lastUnreadable = 0, firstUnread = 0;
  for (DictionaryLine line; lines.Next(line);) {
    if (line.readable) {
      ++readable;
      CheckWord(line, problems);
      continue;
    }
    // With 23 unreadable lines the first 20 are told here; the 21st only sets firstUnread, and the
    // closing problem after the loop sits at its line and says 3 more.
    if (++unreadable <= kToldUnreadable) {
      problems.push_back({line.number, UnreadableEntryReason(line) +
                                           ": vorbsift stops there with runtime error 106"});
    } else if (firstUnread == 0) {
      firstUnread = line.number;
    }
    if (firstUnreadable == 0) firstUnreadable = line.number;
    lastUnreadable = line.number;
  }
  if (readable == 0 && unreadable > 0) {
    // No entry was readable, so CheckWord added nothing and this loop's complaints, up to 20 of
    // them, give way to one problem for the whole file. The clearing also drops whatever the
    // caller had put in before, so the list should come in empty.
    problems.clear();
    problems.push_back({1,
                        "this does not look like a dictionary: no line begins with a "
                        "number, and vorbsift stops at the first with runtime error 106"});
    return -1;
  }
  if (firstUnread != 0) {
    problems.push_back({firstUnread, std::to_string(unreadable - kToldUnreadable) +
                                         " more lines do not begin with a number, this one and "
                                         "those up to line " +
                                         std::to_string(lastUnreadable)});
  }
  return firstUnreadable;
}

// The words of one pass, read as the chooser reads them but without its cap.
long CountPass(FileSystem& files, const std::string& path, int pass) {
  OpenedFile opened = files.OpenForReading(path);
  if (!opened.file) return 0;
  DictionaryReader reader(*opened.file);
  long words = 0;
  reader.ReadEntries(CategoryBit(pass), [&words](uint16_t, std::string_view) {
    ++words;
    return true;
  });
  return words;
}

}  // namespace

int CheckDictionary(FileSystem& files, const std::string& path, FileProblems& problems,
                    std::vector<PassCount>& counts) {
  if (LooksBinary(files, path)) {
    problems.push_back({1,
                        "this is not a text file: vorbsift stops at its first line with "
                        "runtime error 106"});
    return -1;
  }
  int stop = CheckLines(files, path, problems);
  if (stop < 0) return stop;
  for (int pass = 1; pass <= static_cast<int>(std::size(kPassCategories)); ++pass) {
    int category = kPassCategories[pass - 1];
    long words = CountPass(files, path, pass);
    counts.push_back({category, words});
    // When the chooser stops early, a count of 0 covers just the entries before that line, so it
    // is not told as a category missing from the dictionary.
    if (words > 0 || stop > 0) continue;
    problems.push_back({0, "no entry serves " + std::string(SectionHeader(category)) +
                               " (mask bit " + std::to_string(CategoryBit(pass)) +
                               "): vorbsift keeps the word file's entries of it"});
  }
  return stop;
}

}  // namespace vorbix
