#pragma once

#include <string>

#include "common/file_system.h"

namespace vorbix {

class PosixFileSystem final : public FileSystem {
 public:
  PosixFileSystem() = default;
  ~PosixFileSystem() override;  // removes a prepared file that no write took
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  std::string Resolve(std::string_view path) override;
  OpenedFile OpenForReading(std::string_view path) override;
  bool IsReadableFile(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  bool CanCreateFile(std::string_view path) override;
  ReplacementCheck PrepareReplacement(std::string_view path) override;
  int ReplaceFile(std::string_view path, std::string_view content) override;
  int CopyFile(std::string_view from, std::string_view to) override;
  std::string WhyNotReadable(std::string_view path) override;
  std::string WhyNotWritable(std::string_view path) override;
  std::string FullPath(std::string_view path) override;
  bool IsPresent(std::string_view path) override;
  std::string WhyNotDirectory(std::string_view path) override;

  // A new file beside a target, removed if a signal ends the program while it exists.
  struct Temporary {
    std::string name;
    int fd = -1;
  };

 private:
  Temporary TakePrepared(std::string_view path);

  std::string preparedFor_;  // the path as PrepareReplacement was given it
  Temporary prepared_;
};

// The runtime error number for an errno value of a failed open.
int ErrorNumberOf(int errnoValue);

}  // namespace vorbix
