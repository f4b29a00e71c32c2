#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chooser/dictionary_reader.h"
#include "chooser/fill_from_dictionary.h"
#include "common/testing/fake_console.h"
#include "common/testing/memory_file_system.h"
#include "common/testing/string_file.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// A program directory, a separate current directory holding the dictionary, both in memory, and the
// chooser's tables, for tests of the chooser.
struct ChooserTestWorld {
  ChooserTestWorld() { InitLexicon(lexicon, settings, topic, kChooserNameCapacity); }

  void WriteDictionary(std::string_view bytes) const { workDir.Write(kDictionaryName, bytes); }

  std::vector<std::string> WordsOf(int category) const {
    std::vector<std::string> words;
    for (int i = 1; i <= lexicon.count(category); ++i) {
      words.push_back(lexicon.Entry(category, i).str());
    }
    return words;
  }

  MemoryFileSystem files{"/work"};
  MemoryDirectory programDir{files, "/vorbix"};
  MemoryDirectory workDir{files, files.currentDirectory()};
  FakeConsole console;
  Lexicon lexicon;
  LexiconSettings settings;
  Text topic;
  CandidateList candidates;
};

// The lines of a dictionary in which every word has the mask, named prefix1, prefix2, ...
inline std::string NumberedWords(std::string_view mask, std::string_view prefix, int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    bytes += std::string(mask) + " " + std::string(prefix) + std::to_string(i) + "\r\n";
  }
  return bytes;
}

// Every entry a pass for `wanted` hands on, as "mask|rest", and the error that ended the
// reading as "error N"; the file hands out at most `readSize` bytes a read, and the passes
// sieve with the given kind.
inline std::vector<std::string> EntriesOf(std::string_view bytes, std::size_t readSize,
                                          uint16_t wanted = 0xFFFF,
                                          SieveKind sieveKind = FastestSieveKind()) {
  StringFile file(std::string(bytes), readSize);
  DictionaryReader reader(file, sieveKind);
  std::vector<std::string> entries;
  if (int error = reader.ReadEntries(wanted, [&entries](uint16_t mask, std::string_view rest) {
        entries.push_back(std::to_string(mask) + "|" + std::string(rest));
        return true;
      })) {
    entries.push_back("error " + std::to_string(error));
  }
  return entries;
}

// The entries a pass for `wanted` must hand on, as the reader hands them on when every
// entry is read one by one (no chunk is passed over when all bits are wanted).
inline std::vector<std::string> EntriesReadOneByOne(std::string_view bytes, uint16_t wanted) {
  std::vector<std::string> entries;
  for (const std::string& entry : EntriesOf(bytes, std::size_t{1} << 20)) {
    if (entry.starts_with("error") || (std::stoul(entry) & wanted) != 0) entries.push_back(entry);
  }
  return entries;
}

}  // namespace vorbix
