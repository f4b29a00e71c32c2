#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorbix {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string File(std::string_view name) const;
  // Writes the bytes to the named file (creating folders is the caller's business).
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // The names of the directory's entries in byte order.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

}  // namespace vorbix
