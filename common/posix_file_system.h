#pragma once

#include <string>

#include "common/file_system.h"

namespace vorbix {

class PosixFileSystem final : public FileSystem {
 public:
  // Without unnamed files, every replacement takes a fresh name of its own, as on a file
  // system that offers none.
  explicit PosixFileSystem(bool unnamedFiles = true) : unnamed_(unnamedFiles) {}

  std::string Resolve(std::string_view path) override;
  OpenedFile OpenForReading(std::string_view path) override;
  bool IsReadableFile(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  bool CanCreateFile(std::string_view path) override;
  PreparedReplacement PrepareReplacement(std::string_view path) override;
  std::string WhyNotReadable(std::string_view path) override;
  std::string FullPath(std::string_view path) override;
  bool IsPresent(std::string_view path) override;
  std::string WhyNotDirectory(std::string_view path) override;

 private:
  bool unnamed_;
};

// The runtime error number for an errno value of a failed open.
int ErrorNumberOf(int errnoValue);

}  // namespace vorbix
