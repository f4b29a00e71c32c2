#pragma once

#include <string>

#include "common/file_system.h"

namespace vorbix {

// The variables that name the user's own directory, null when unset; an empty value counts
// as unset.
struct UserDirectorySettings {
  const char* vorbixHome;
  const char* xdgDataHome;
  const char* home;
};

struct UserDirectory {
  std::string path;     // with a closing "/"; empty when the user has none
  std::string problem;  // why VORBIX_HOME names no directory; empty when it does or is unset
};

// The user's own directory for the data files of an install the user cannot write to:
// VORBIX_HOME when it is set, else XDG_DATA_HOME/vorbix (HOME/.local/share/vorbix when
// XDG_DATA_HOME is unset), when that is an existing directory. VORBIX_HOME that names no
// directory gives none, with the reason, so that the program can say so.
UserDirectory FindUserDirectory(const UserDirectorySettings& settings, FileSystem& files);

}  // namespace vorbix
