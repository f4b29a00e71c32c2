#include "common/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/runtime_error.h"
#include "common/text_helpers.h"

namespace vorbix {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperCaseChar(a[i]) != UpperCaseChar(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The entry of the directory that matches the name ignoring case, first in byte order.
std::optional<std::string> MatchInDirectory(const std::string& directory, std::string_view name) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* entry = readdir(dir)) {
    std::string_view candidate(entry->d_name);
    if (candidate == "." || candidate == "..") continue;
    if (SameIgnoringCase(candidate, name) && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  closedir(dir);
  return best;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

class PosixInputFile final : public InputFile {
 public:
  explicit PosixInputFile(int fd) : fd_(fd) {}
  ~PosixInputFile() override { close(fd_); }
  long Read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t n = read(fd_, buffer, size);
      if (n >= 0 || errno != EINTR) return static_cast<long>(n);
    }
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A missing file is error 2, a missing directory on its way error 3.
int OpenErrorOf(const std::string& path, int errnoValue) {
  if (errnoValue == ENOENT) {
    std::string directory(DirectoryOf(path));
    struct stat info {};
    if (!directory.empty() && stat(directory.c_str(), &info) != 0) return kErrorPathNotFound;
  }
  return ErrorNumberOf(errnoValue);
}

// Creates a new file beside the target that nothing else has opened: O_EXCL never follows a
// link or reuses a file that stands there already. Returns its descriptor, or -1.
int CreateTemporaryFor(const std::string& target, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".new-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes through a new file beside the target, then renames it over the target.
template <typename Fill>
int WriteThroughTemporary(const std::string& target, Fill fill) {
  std::string temporary;
  int fd = CreateTemporaryFor(target, temporary);
  if (fd < 0) return OpenErrorOf(target, errno);
  struct stat existing {};
  if (stat(target.c_str(), &existing) == 0) fchmod(fd, existing.st_mode & 07777);
  int error = fill(fd);
  if (error == 0 && fsync(fd) != 0) error = kErrorAccessDenied;
  if (close(fd) != 0 && error == 0) error = kErrorAccessDenied;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = ErrorNumberOf(errno);
  if (error != 0) unlink(temporary.c_str());
  return error;
}

}  // namespace

int ErrorNumberOf(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return kErrorFileNotFound;
    case ENOTDIR:
      return kErrorPathNotFound;
    case ENOMEM:
      return kErrorOutOfMemory;
    default:
      return kErrorAccessDenied;
  }
}

std::string PosixFileSystem::Resolve(std::string_view path) {
  std::string asGiven(path);
  if (path.empty() || Exists(asGiven)) return asGiven;
  std::string resolved;
  std::size_t start = 0;
  if (path.front() == '/') {
    resolved = "/";
    start = 1;
  }
  bool matching = true;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view component = path.substr(start, end - start);
    std::string spelled(component);
    if (matching && !component.empty() && component != "." && component != "..") {
      if (!Exists(resolved + spelled)) {
        std::optional<std::string> match = MatchInDirectory(resolved, component);
        if (match) {
          spelled = *match;
        } else {
          matching = false;
        }
      }
    }
    resolved += spelled;
    if (end < path.size()) resolved += '/';
    start = end + 1;
  }
  return resolved;
}

OpenedFile PosixFileSystem::OpenForReading(std::string_view path) {
  std::string resolved = Resolve(path);
  int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return OpenedFile{nullptr, OpenErrorOf(resolved, errno), std::strerror(errno)};
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return OpenedFile{nullptr, kErrorAccessDenied, std::strerror(EISDIR)};
  }
  return OpenedFile{std::make_unique<PosixInputFile>(fd), 0};
}

bool PosixFileSystem::IsReadableFile(std::string_view path) {
  std::string resolved = Resolve(path);
  return IsRegularFile(resolved) && access(resolved.c_str(), R_OK) == 0;
}

bool PosixFileSystem::FileExists(std::string_view path) {
  std::string resolved = Resolve(path);
  if (!IsRegularFile(resolved)) return false;
  int fd = open(resolved.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool PosixFileSystem::CanCreateFile(std::string_view path) {
  if (FileExists(path)) return true;
  std::string resolved = Resolve(path);
  if (resolved.empty() || Exists(resolved)) return false;  // never touch an existing entry
  int fd = open(resolved.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = close(fd) == 0;
  return unlink(resolved.c_str()) == 0 && ok;
}

int PosixFileSystem::ReplaceFile(std::string_view path, std::string_view content) {
  return WriteThroughTemporary(
      Resolve(path), [content](int fd) { return WriteAll(fd, content) ? 0 : kErrorAccessDenied; });
}

int PosixFileSystem::CopyFile(std::string_view from, std::string_view to) {
  OpenedFile source = OpenForReading(from);
  if (!source.file) return source.error;
  return WriteThroughTemporary(Resolve(to), [&source](int fd) {
    char buffer[8192];
    for (;;) {
      long n = source.file->Read(buffer, sizeof buffer);
      if (n < 0) return kErrorAccessDenied;
      if (n == 0) return 0;
      if (!WriteAll(fd, std::string_view(buffer, static_cast<std::size_t>(n)))) {
        return kErrorAccessDenied;
      }
    }
  });
}

std::string PosixFileSystem::WhyNotReadable(std::string_view path) {
  std::string resolved = Resolve(path);
  struct stat info {};
  if (stat(resolved.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(info.st_mode)) return "Not a regular file";
  if (access(resolved.c_str(), R_OK) != 0) return std::strerror(errno);
  return {};
}

std::string PosixFileSystem::WhyNotWritable(std::string_view path) {
  std::string resolved = Resolve(path);
  if (Exists(resolved)) {
    if (!IsRegularFile(resolved)) return "Not a regular file";
    return access(resolved.c_str(), R_OK | W_OK) != 0 ? std::strerror(errno) : std::string();
  }
  std::string directory(DirectoryOf(resolved));
  if (directory.empty()) directory = ".";
  return access(directory.c_str(), W_OK | X_OK) != 0 ? std::strerror(errno) : std::string();
}

std::string PosixFileSystem::FullPath(std::string_view path) {
  std::string resolved = Resolve(path);
  if (!resolved.empty() && resolved.front() == '/') return resolved;
  char buffer[PATH_MAX + 1];
  if (getcwd(buffer, sizeof buffer) == nullptr) return resolved;
  std::string full(buffer);
  if (full.back() != '/') full += '/';
  while (resolved.starts_with("./")) resolved.erase(0, 2);
  return full + resolved;
}

}  // namespace vorbix
