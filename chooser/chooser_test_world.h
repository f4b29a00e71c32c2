#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chooser/fill_from_dictionary.h"
#include "common/posix_file_system.h"
#include "common/testing/fake_console.h"
#include "common/testing/temp_dir.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// Real files, with relative names taken from a given directory as if it were the current
// one, so that tests never change the process's own.
class WorkingDirectoryFiles final : public FileSystem {
 public:
  explicit WorkingDirectoryFiles(std::string directory) : directory_(std::move(directory)) {}

  std::string Resolve(std::string_view path) override { return files_.Resolve(Rooted(path)); }
  OpenedFile OpenForReading(std::string_view path) override {
    return files_.OpenForReading(Rooted(path));
  }
  bool IsReadableFile(std::string_view path) override {
    return files_.IsReadableFile(Rooted(path));
  }
  bool FileExists(std::string_view path) override { return files_.FileExists(Rooted(path)); }
  bool CanCreateFile(std::string_view path) override { return files_.CanCreateFile(Rooted(path)); }
  int ReplaceFile(std::string_view path, std::string_view content) override {
    return files_.ReplaceFile(Rooted(path), content);
  }
  int CopyFile(std::string_view from, std::string_view to) override {
    return files_.CopyFile(Rooted(from), Rooted(to));
  }

 private:
  std::string Rooted(std::string_view path) const {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return directory_ + "/" + std::string(path);
  }

  PosixFileSystem files_;
  std::string directory_;
};

// A program directory, a separate current directory holding the dictionary, and the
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

  TempDir programDir;
  TempDir workDir;
  WorkingDirectoryFiles files{workDir.path()};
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
