#pragma once

#include <string>
#include <string_view>

#include "common/file_system.h"

namespace vorbix {

// The user's own directory for the data files of an install the user cannot write to:
// VORBIX_HOME when it is set, else XDG_DATA_HOME/vorbix (HOME/.local/share/vorbix when
// XDG_DATA_HOME is unset or empty). The settings are the variables' values, null when unset.
// Returns the directory with a closing "/" when it is an existing directory, else empty.
struct UserDirectorySettings {
  const char* vorbixHome;
  const char* xdgDataHome;
  const char* home;
};
std::string UserDirectoryOf(const UserDirectorySettings& settings,
                            bool (*isDirectory)(const std::string& path));

// A data file the program reads from its own directory: the user directory's copy when the
// user directory holds a readable one, else the one beside the program.
std::string DataFilePath(FileSystem& files, std::string_view userDirectory,
                         std::string_view programPath, std::string_view name);

// A data file the program reads from the current directory: without a user directory always
// that one; with one, that one when it is readable, else DataFilePath's.
std::string CurrentOrDataFilePath(FileSystem& files, std::string_view userDirectory,
                                  std::string_view programPath, std::string_view name);

}  // namespace vorbix
