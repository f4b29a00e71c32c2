/*
 * Gives a test a real directory of its own on the disk, made in the constructor and removed in the
 * destructor. The file helpers work on names relative to it.
 */
#include "common/testing/temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vorbix {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorbix-XXXXXX").string();
  // mkdtemp() writes the unique name over the X's in place, so `pattern` holds the real path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Errors are collected and dropped, as a destructor must not throw. Owner rights are restored
  // first because a test may have taken them from the directory, which would block the removal.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool TempDir::Exists(std::string_view name) const {
  return std::filesystem::exists(File(name));
}

std::vector<std::string> TempDir::Entries() const {
  std::vector<std::string> names;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // The iterator gives entries in no particular order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vorbix
