#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chooser/fill_from_dictionary.h"
#include "common/testing/fake_console.h"
#include "common/testing/memory_file_system.h"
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

}  // namespace vorbix
