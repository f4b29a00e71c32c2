/*
 * Stores each file as a string in one map and serves the file-system calls from it. Writes,
 * replacements and copies go through Write, while opening and the existence checks go through
 * Find, so both sides agree on one upper-cased key. An opened reader only views the stored string,
 * so its file must not be written again, nor the file system destroyed, while it is being read.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/file_system.h"
#include "common/runtime_error.h"
#include "common/text_helpers.h"

namespace vorbix {

// Files held in memory, found by their path without regard to ASCII case like real ones,
// so that a fuzz input never touches the disk.
class MemoryFileSystem final : public FileSystem {
 public:
  void Write(std::string_view path, std::string_view content) {
    files_[Key(path)] = std::string(content);
  }
  // The pointer leads into the map: writes to other paths leave it valid, while a write to this
  // path changes the string behind it.
  const std::string* Find(std::string_view path) const {
    auto found = files_.find(Key(path));
    return found == files_.end() ? nullptr : &found->second;
  }

  std::string Resolve(std::string_view path) override { return std::string(path); }
  OpenedFile OpenForReading(std::string_view path) override {
    const std::string* content = Find(path);
    if (content == nullptr) return OpenedFile{nullptr, kErrorFileNotFound};
    // An empty file still opens; its first read returns 0.
    return OpenedFile{std::make_unique<MemoryInputFile>(*content), 0};
  }
  bool IsReadableFile(std::string_view path) override { return Find(path) != nullptr; }
  bool FileExists(std::string_view path) override { return Find(path) != nullptr; }
  bool CanCreateFile(std::string_view path) override { return !path.empty(); }
  int ReplaceFile(std::string_view path, std::string_view content) override {
    Write(path, content);
    return 0;
  }
  int CopyFile(std::string_view from, std::string_view to) override {
    const std::string* content = Find(from);
    if (content == nullptr) return kErrorFileNotFound;
    std::string copy = *content;
    Write(to, copy);
    return 0;
  }

 private:
  // Hands the content out in small pieces, so that reads end in the middle of lines.
  class MemoryInputFile final : public InputFile {
   public:
    explicit MemoryInputFile(std::string_view content) : rest_(content) {}
    // Returns 0 at the end. With a large buffer, 10000 bytes arrive as 4093, 4093, 1814 and then
    // 0.
    long Read(char* buffer, std::size_t size) override {
      std::size_t n = std::min({size, rest_.size(), kPieceSize});
      std::memcpy(buffer, rest_.data(), n);
      rest_.remove_prefix(n);
      return static_cast<long>(n);
    }

   private:
    static constexpr std::size_t kPieceSize = 4093;
    std::string_view rest_;
  };

  static std::string Key(std::string_view path) {
    std::string key(path);
    for (char& c : key) c = UpperCaseChar(c);
    return key;
  }

  std::map<std::string, std::string> files_;
};

}  // namespace vorbix
