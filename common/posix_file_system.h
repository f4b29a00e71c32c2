#pragma once

#include "common/file_system.h"

namespace vorbix {

class PosixFileSystem final : public FileSystem {
 public:
  std::string Resolve(std::string_view path) override;
  OpenedFile OpenForReading(std::string_view path) override;
  bool IsReadableFile(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  bool CanCreateFile(std::string_view path) override;
  int ReplaceFile(std::string_view path, std::string_view content) override;
  int CopyFile(std::string_view from, std::string_view to) override;
  std::string WhyNotReadable(std::string_view path) override;
  std::string WhyNotWritable(std::string_view path) override;
  std::string FullPath(std::string_view path) override;
};

// The runtime error number for an errno value of a failed open.
int ErrorNumberOf(int errnoValue);

}  // namespace vorbix
