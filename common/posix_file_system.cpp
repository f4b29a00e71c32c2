#include "common/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "common/resolve_ignoring_case.h"
#include "common/runtime_error.h"
#include "common/signal_cleanup.h"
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
std::optional<std::string> FindInDirectory(const std::string& directory, std::string_view name) {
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

bool OpensForReadingAndWriting(const std::string& resolved) {
  if (!IsRegularFile(resolved)) return false;
  int fd = open(resolved.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Whether the resolved target is a file to replace; false when there is none, and also when
// an entry of that name cannot be replaced (it is then no new file either). A file that
// another run renames into place between the two looks is one to replace.
bool ReplacesExisting(const std::string& resolved) {
  if (OpensForReadingAndWriting(resolved)) return true;
  return !resolved.empty() && Exists(resolved) && OpensForReadingAndWriting(resolved);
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

// Why a device, a pipe or a socket is not read or written.
constexpr const char* kNotRegularFile = "Not a regular file";

using Temporary = PosixFileSystem::Temporary;

constexpr std::string_view kTemporaryMark = ".new-";

// Where the name after the last "/" of a path starts.
std::size_t NameStart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Creates a new file beside the target that nothing else has opened: O_EXCL never follows a
// link or reuses a file that stands there already. The name carries the process id, so a
// later run can tell a file whose writer has gone. On failure fd is -1 and errno tells why.
Temporary CreateTemporaryFor(const std::string& target) {
  Temporary temporary;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary.name = target + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" +
                     std::to_string(attempt);
    // Armed before the file exists, so no signal falls between its making and its arming.
    RemoveOnSignal(temporary.name);
    temporary.fd = open(temporary.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    int openError = errno;
    if (temporary.fd < 0) ForgetOnSignal(temporary.name);
    errno = openError;
    if (temporary.fd >= 0 || openError != EEXIST) return temporary;
  }
  return temporary;
}

void Discard(Temporary& temporary) {
  if (temporary.fd < 0) return;
  close(temporary.fd);
  unlink(temporary.name.c_str());
  ForgetOnSignal(temporary.name);
  temporary.fd = -1;
}

// The process id in a temporary name of the target, or 0 when the name is none.
pid_t WriterOf(std::string_view entry, std::string_view targetName) {
  std::string prefix = std::string(targetName) + std::string(kTemporaryMark);
  if (!entry.starts_with(prefix)) return 0;
  entry.remove_prefix(prefix.size());
  std::size_t dash = entry.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9) return 0;
  pid_t pid = 0;
  for (char c : entry.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// A run that was killed outright could not remove its temporary file; the next run on the
// same target removes those whose process no longer exists.
void RemoveStaleTemporaries(const std::string& target) {
  std::string directory = target.substr(0, NameStart(target));
  std::string_view name = std::string_view(target).substr(NameStart(target));
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    pid_t writer = WriterOf(entry->d_name, name);
    if (writer > 0 && kill(writer, 0) != 0 && errno == ESRCH) {
      unlink((directory + entry->d_name).c_str());
    }
  }
  closedir(dir);
}

// Gives the new file the owner, group and mode of the file it replaces; false when the
// user may not, so that the old file stays rather than change hands.
bool TakeOwnerAndMode(int fd, const std::string& target) {
  struct stat existing {};
  if (stat(target.c_str(), &existing) != 0) return true;  // a new file: nothing to keep
  struct stat mine {};
  if (fstat(fd, &mine) != 0) return false;
  if ((mine.st_uid != existing.st_uid || mine.st_gid != existing.st_gid) &&
      fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner may clear the set-id bits.
  return fchmod(fd, existing.st_mode & 07777) == 0;
}

// Writes through the temporary file (a new one when none is given), then renames it over
// the target.
template <typename Fill>
int WriteThroughTemporary(const std::string& target, Temporary temporary, Fill fill) {
  if (temporary.fd < 0) temporary = CreateTemporaryFor(target);
  if (temporary.fd < 0) return OpenErrorOf(target, errno);
  int fd = temporary.fd;
  int error = TakeOwnerAndMode(fd, target) ? fill(fd) : kErrorAccessDenied;
  if (error == 0 && fsync(fd) != 0) error = kErrorAccessDenied;
  if (close(fd) != 0 && error == 0) error = kErrorAccessDenied;
  if (error == 0 && rename(temporary.name.c_str(), target.c_str()) != 0) {
    error = ErrorNumberOf(errno);
  }
  if (error != 0) unlink(temporary.name.c_str());
  ForgetOnSignal(temporary.name);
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
  return ResolveIgnoringCase(path, Exists, FindInDirectory);
}

OpenedFile PosixFileSystem::OpenForReading(std::string_view path) {
  std::string resolved = Resolve(path);
  // Not blocking: opening a pipe with no writer would wait for one.
  int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return OpenedFile{nullptr, OpenErrorOf(resolved, errno), std::strerror(errno)};
  struct stat info {};
  // A device or a pipe could give bytes without end or none for ever.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    const char* reason = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : kNotRegularFile;
    return OpenedFile{nullptr, kErrorAccessDenied, reason};
  }
  return OpenedFile{std::make_unique<PosixInputFile>(fd), 0};
}

bool PosixFileSystem::IsReadableFile(std::string_view path) {
  std::string resolved = Resolve(path);
  return IsRegularFile(resolved) && access(resolved.c_str(), R_OK) == 0;
}

bool PosixFileSystem::IsPresent(std::string_view path) {
  std::string resolved = Resolve(path);
  struct stat info {};
  if (lstat(resolved.c_str(), &info) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

std::string PosixFileSystem::WhyNotDirectory(std::string_view path) {
  std::string resolved = Resolve(path);
  struct stat info {};
  if (stat(resolved.c_str(), &info) != 0) return std::strerror(errno);
  return S_ISDIR(info.st_mode) ? std::string() : std::strerror(ENOTDIR);
}

bool PosixFileSystem::FileExists(std::string_view path) {
  return OpensForReadingAndWriting(Resolve(path));
}

bool PosixFileSystem::CanCreateFile(std::string_view path) {
  std::string resolved = Resolve(path);
  if (ReplacesExisting(resolved)) return true;
  if (resolved.empty() || Exists(resolved)) return false;  // never touch an existing entry
  // A name of its own: another run may be about to write the target's name.
  Temporary temporary = CreateTemporaryFor(resolved);
  if (temporary.fd < 0) return false;
  Discard(temporary);
  return true;
}

PosixFileSystem::~PosixFileSystem() {
  Discard(prepared_);
}

ReplacementCheck PosixFileSystem::PrepareReplacement(std::string_view path) {
  Discard(prepared_);
  std::string target = Resolve(path);
  bool replacing = ReplacesExisting(target);
  if (!replacing && (target.empty() || Exists(target))) return ReplacementCheck::kRefused;
  RemoveStaleTemporaries(target);
  Temporary temporary = CreateTemporaryFor(target);
  if (temporary.fd < 0) return ReplacementCheck::kRefused;
  if (replacing && !TakeOwnerAndMode(temporary.fd, target)) {
    Discard(temporary);
    return ReplacementCheck::kOwnerNotKept;
  }
  preparedFor_ = std::string(path);
  prepared_ = temporary;
  return ReplacementCheck::kReady;
}

PosixFileSystem::Temporary PosixFileSystem::TakePrepared(std::string_view path) {
  Temporary taken;
  if (prepared_.fd < 0) return taken;
  if (path != preparedFor_) {
    Discard(prepared_);
    return taken;
  }
  std::swap(taken, prepared_);
  return taken;
}

int PosixFileSystem::ReplaceFile(std::string_view path, std::string_view content) {
  return WriteThroughTemporary(Resolve(path), TakePrepared(path), [content](int fd) {
    return WriteAll(fd, content) ? 0 : kErrorAccessDenied;
  });
}

int PosixFileSystem::CopyFile(std::string_view from, std::string_view to) {
  OpenedFile source = OpenForReading(from);
  if (!source.file) return source.error;
  return WriteThroughTemporary(Resolve(to), TakePrepared(to), [&source](int fd) {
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
  if (!S_ISREG(info.st_mode)) return kNotRegularFile;
  if (access(resolved.c_str(), R_OK) != 0) return std::strerror(errno);
  return {};
}

std::string PosixFileSystem::WhyNotWritable(std::string_view path) {
  std::string resolved = Resolve(path);
  if (Exists(resolved)) {
    if (!IsRegularFile(resolved)) return kNotRegularFile;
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
