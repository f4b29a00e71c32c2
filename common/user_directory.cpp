#include "common/user_directory.h"

#include "common/text_helpers.h"

namespace vorbix {
namespace {

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

std::string WithClosingSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::string UserDirectoryOf(const UserDirectorySettings& settings,
                            bool (*isDirectory)(const std::string& path)) {
  std::string candidate;
  if (IsSet(settings.vorbixHome)) {
    candidate = settings.vorbixHome;
  } else if (IsSet(settings.xdgDataHome)) {
    candidate = WithClosingSlash(settings.xdgDataHome) + "vorbix";
  } else if (IsSet(settings.home)) {
    candidate = WithClosingSlash(settings.home) + ".local/share/vorbix";
  }
  if (candidate.empty() || !isDirectory(candidate)) return {};
  return WithClosingSlash(candidate);
}

std::string DataFilePath(FileSystem& files, std::string_view userDirectory,
                         std::string_view programPath, std::string_view name) {
  if (!userDirectory.empty()) {
    std::string own = std::string(userDirectory) + std::string(name);
    if (files.IsReadableFile(own)) return own;
  }
  return std::string(DirectoryOf(programPath)) + std::string(name);
}

std::string CurrentOrDataFilePath(FileSystem& files, std::string_view userDirectory,
                                  std::string_view programPath, std::string_view name) {
  std::string inCurrent(name);
  if (userDirectory.empty() || files.IsReadableFile(inCurrent)) return inCurrent;
  return DataFilePath(files, userDirectory, programPath, name);
}

}  // namespace vorbix
