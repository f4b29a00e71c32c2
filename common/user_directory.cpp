/*
 * Picks the user's own directory from the settings and asks the file system whether it exists. The
 * first variable that is set decides alone; a failed check does not move on to the next.
 */
#include "common/user_directory.h"

namespace vorbix {
namespace {

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

std::string WithClosingSlash(std::string path) {
  // An empty path stays empty instead of turning into the root directory.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

UserDirectory FindUserDirectory(const UserDirectorySettings& settings, FileSystem& files) {
  if (IsSet(settings.vorbixHome)) {
    // Named on purpose: a wrong name must not pass for "no user directory" unnoticed.
    std::string problem = files.WhyNotDirectory(settings.vorbixHome);
    if (!problem.empty()) return {{}, problem};
    return {WithClosingSlash(settings.vorbixHome), {}};
  }
  std::string candidate;
  if (IsSet(settings.xdgDataHome)) {
    candidate = WithClosingSlash(settings.xdgDataHome) + "vorbix";
  } else if (IsSet(settings.home)) {
    candidate = WithClosingSlash(settings.home) + ".local/share/vorbix";
  }
  // Here a missing directory is no problem to report, so both fields stay empty.
  if (candidate.empty() || !files.WhyNotDirectory(candidate).empty()) return {};
  return {WithClosingSlash(candidate), {}};
}

}  // namespace vorbix
