#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_system.h"

namespace vorbix {

// Files and directories held in memory, found like real ones: a name that does not exist as
// spelled is matched against its directory's entries ignoring ASCII case, first in byte
// order. Relative names are taken from a current directory that exists from the start.
// Failures can be injected to see what the callers make of them.
class MemoryFileSystem final : public FileSystem {
 public:
  explicit MemoryFileSystem(std::string currentDirectory = "/current");

  // Setting up and looking: names are taken exactly as spelled, never matched by case.
  // Writing creates the directories on the file's way.
  void Write(std::string_view path, std::string_view content);
  void AddDirectory(std::string_view path);
  bool Exists(std::string_view path) const;
  // The content of the file, empty when there is none.
  std::string Read(std::string_view path) const;
  const std::string* Find(std::string_view path) const;
  // The names of the directory's entries in byte order.
  std::vector<std::string> Entries(std::string_view directory) const;
  // A file that cannot be opened for reading (for writing) by this program.
  void SetReadable(std::string_view path, bool readable);
  void SetWritable(std::string_view path, bool writable);
  // Opening that file (as resolved) for reading fails with the runtime error number.
  void FailOpen(std::string_view path, int error);
  const std::string& currentDirectory() const { return currentDirectory_; }
  // Writes a file of another file system here; 0 or its runtime error number.
  int CopyIn(FileSystem& source, std::string_view from, std::string_view to);

  // Failures of a replacement's writes and of its commit, which then give error 5 with
  // these reasons and change nothing.
  bool writeFails = false;
  bool renameFails = false;
  static constexpr std::string_view kWriteFailure = "No space left on device";
  static constexpr std::string_view kRenameFailure = "Input/output error";
  // Reads give -1 once this many bytes of a file have been handed out.
  std::optional<std::size_t> readFailsAfter;
  // Reads hand out at most this many bytes, so that what is read crosses buffer refills.
  std::size_t readPiece = 4093;
  int replacements = 0;  // replacements that reached their target

  std::string Resolve(std::string_view path) override;
  OpenedFile OpenForReading(std::string_view path) override;
  bool IsReadableFile(std::string_view path) override;
  bool IsPresent(std::string_view path) override;
  std::string WhyNotDirectory(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  bool CanCreateFile(std::string_view path) override;
  PreparedReplacement PrepareReplacement(std::string_view path) override;

 private:
  struct Node {
    bool directory = false;
    // Shared with the readers opened on it: a replacement leaves them reading the old bytes.
    std::shared_ptr<const std::string> content = std::make_shared<const std::string>();
    bool readable = true, writable = true;
  };

  std::string Absolute(std::string_view path) const;
  const Node* NodeAt(std::string_view path) const;
  Node* NodeAt(std::string_view path);
  std::optional<std::string> MatchInDirectory(const std::string& directory,
                                              std::string_view name) const;
  friend class MemoryReplacement;
  FileOutcome Put(const std::string& absolute, std::string content);

  std::string currentDirectory_;
  std::map<std::string, Node> nodes_;  // by absolute path without a trailing "/"
  std::map<std::string, int> openErrors_;
};

// One directory of a memory file system, with the helpers of a temporary directory.
class MemoryDirectory {
 public:
  MemoryDirectory(MemoryFileSystem& files, std::string path)
      : files_(files), path_(std::move(path)) {
    files_.AddDirectory(path_);
  }

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  void Write(std::string_view name, std::string_view bytes) const {
    files_.Write(File(name), bytes);
  }
  std::string Read(std::string_view name) const { return files_.Read(File(name)); }
  bool Exists(std::string_view name) const { return files_.Exists(File(name)); }
  std::vector<std::string> Entries() const { return files_.Entries(path_); }

 private:
  MemoryFileSystem& files_;
  std::string path_;
};

}  // namespace vorbix
