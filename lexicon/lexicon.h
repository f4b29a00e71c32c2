#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/data_file_names.h"
#include "common/data_files.h"
#include "common/short_string.h"
#include "common/status.h"
#include "lexicon/word_categories.h"

namespace vorbix {

// One word of a word table.
using WordText = ShortString<21>;

// Settings that take their start values together with the word tables.
struct LexiconSettings {
  bool noShuffle = false;
  bool speechMode = false;
  bool haikuMode = false;
  uint8_t coherency = 2;
  uint8_t topicChange = 20;
  ShortString<16> wordFileName = kWordFileName;
};

// The twelve word tables, laid out back to back in category order in one fixed array.
class Lexicon {
 public:
  static constexpr std::size_t kMaxWords = GeneratorWordRoom();

  uint16_t count(int category) const { return counts_[category]; }
  int16_t capacity(int category) const { return capacities_[category]; }
  // Entry 1 to capacity of a category's table; empty above count.
  const WordText& Entry(int category, int index) const {
    return words_[offsets_[category] + static_cast<std::size_t>(index - 1)];
  }
  void SetEntry(int category, int index, std::string_view word) {
    words_[offsets_[category] + static_cast<std::size_t>(index - 1)] = word;
  }
  void SetCount(int category, uint16_t count) { counts_[category] = count; }
  // Appends a word after the last filled entry; false when the table is full.
  bool Add(int category, std::string_view word);
  // Empties every entry and every count.
  void Clear();

 private:
  friend void InitLexicon(Lexicon&, LexiconSettings&, Text&, int16_t);
  std::array<WordText, kMaxWords> words_{};
  std::array<uint16_t, kCategoryCount + 1> counts_{};
  std::array<int16_t, kCategoryCount + 1> capacities_{};
  std::array<uint16_t, kCategoryCount + 1> offsets_{};
};

// Fixes the table capacities (NAME holds nameCapacity words), empties the tables and gives
// the settings and the speech topic their start values. Reads no file, writes nothing.
void InitLexicon(Lexicon& lexicon, LexiconSettings& settings, Text& speechTopic,
                 int16_t nameCapacity);

// What the loader made of one line of the word file that is neither blank nor a comment.
struct WordFileLine {
  int number;             // 1 for the file's first line
  std::string_view text;  // trimmed
  int section;            // the section the line is in after it was read
  bool added;             // an entry that the table took
};
using WordFileObserver = std::function<void(const WordFileLine& line)>;

// Where the word file is read from and where its failures are told.
struct WordFileSource {
  const DataFiles& dataFiles;
  Console& console;
  const WordFileObserver* observer = nullptr;  // told every line the loader reads
};

// The category whose header is the whole upper-cased key, or NO_CATEGORY.
int CategoryOfHeader(std::string_view key);

// Fills the tables from settings.wordFileName in the user directory, else in the program's
// own directory, and empties the saved phrase. A missing file writes its three message
// lines, names the file and the reason on standard error and ends with code 1.
Status LoadWordFile(Lexicon& lexicon, const LexiconSettings& settings, Text& savedPhrase,
                    const WordFileSource& source);

// The same from the file at path; the missing-file message calls it name.
Status LoadWordFileFrom(Lexicon& lexicon, const std::string& path, std::string_view name,
                        Text& savedPhrase, const WordFileSource& source);

// Writes the three lines that tell a data file is missing: an empty line, the name in
// capitals between quotation marks followed by " word file missing!", an empty line.
Status MissingFileMessage(Console& console, std::string_view name);

}  // namespace vorbix
