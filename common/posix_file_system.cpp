#include "common/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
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

// Where the name after the last "/" of a path starts.
std::size_t NameStart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

FileOutcome Failure(int errnoValue) {
  return {ErrorNumberOf(errnoValue), std::strerror(errnoValue)};
}

// A part of a file name that no one can guess: from the kernel's random bytes, never from
// the program's own random source, whose draws are the program's behaviour.
std::string RandomNamePart() {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[12] = {};
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                               (static_cast<unsigned long long>(getpid()) << 32);
    for (unsigned char& byte : random) {
      mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
      byte = static_cast<unsigned char>(mixed >> 56);
    }
  }
  std::string part;
  for (unsigned char byte : random) part += kLetters[byte % kLetters.size()];
  return part;
}

// A hidden name of a fixed length, so that a target whose own name is near the longest a
// directory allows still gets one.
std::string FreshNameIn(const std::string& directory) {
  return directory + ".vorbix-new-" + RandomNamePart();
}

// Makes a new name for the file with `make`, which fails with EEXIST when the name is taken
// already: nothing that stands there is ever opened, followed or replaced. The name is
// registered for removal on a signal in the same step, while the signals wait, so that a
// signal removes only a file this run made. Empty, with errno set, when no name was made.
template <typename Make>
std::string MakeFreshName(const std::string& directory, Make make) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = FreshNameIn(directory);
    EndingSignalsHeld held;
    if (make(name)) {
      RemoveOnSignal(name);
      return name;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

// Gives the new file the owner, group and mode of the file it replaces. A user may not be
// able to (another owner, a group not their own, a set-id bit the system clears): then the
// answer is false with errno set, so that the old file stays rather than change hands.
// A new file gets the mode that creating it would have given.
bool TakeOwnerAndMode(int fd, const std::string& target) {
  struct stat existing {};
  if (stat(target.c_str(), &existing) != 0) {
    mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
  }
  struct stat mine {};
  if (fstat(fd, &mine) != 0) return false;
  if ((mine.st_uid != existing.st_uid || mine.st_gid != existing.st_gid) &&
      fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner may clear the set-id bits.
  if (fchmod(fd, existing.st_mode & 07777) != 0 || fstat(fd, &mine) != 0) return false;
  if (mine.st_uid == existing.st_uid && mine.st_gid == existing.st_gid &&
      (mine.st_mode & 07777) == (existing.st_mode & 07777)) {
    return true;
  }
  errno = EPERM;
  return false;
}

// Whether the unnamed file can be given a name later: with the right to link any open file,
// or else through the process's file table, where /proc is mounted.
bool CanBeLinked(int fd) {
  struct stat info {};
  return stat(("/proc/self/fd/" + std::to_string(fd)).c_str(), &info) == 0;
}

bool LinkUnnamed(int fd, const std::string& name) {
  if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  return linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd)).c_str(), AT_FDCWD, name.c_str(),
                AT_SYMLINK_FOLLOW) == 0;
}

// The new file of a replacement: unnamed where the file system offers that (nothing of it
// stays when the run ends in any way), else under a fresh name of its own.
class PosixReplacement final : public Replacement {
 public:
  PosixReplacement(std::string target, std::string directory, int fd, std::string name)
      : target_(std::move(target)),
        directory_(std::move(directory)),
        fd_(fd),
        name_(std::move(name)) {}
  ~PosixReplacement() override {
    if (fd_ >= 0) close(fd_);
    RemoveName();
  }
  PosixReplacement(const PosixReplacement&) = delete;
  PosixReplacement& operator=(const PosixReplacement&) = delete;

  FileOutcome Write(std::string_view bytes) override {
    if (fd_ < 0) return Failure(EBADF);
    while (!bytes.empty()) {
      ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Failure(errno);
      if (n == 0) return Failure(EIO);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

  FileOutcome Commit() override {
    if (fd_ < 0) return Failure(EBADF);
    // After the writes, which clear the set-id bits of a file.
    if (!TakeOwnerAndMode(fd_, target_) || fsync(fd_) != 0) return Fail(errno);
    if (name_.empty()) {
      name_ = MakeFreshName(directory_,
                            [this](const std::string& name) { return LinkUnnamed(fd_, name); });
      if (name_.empty()) return Fail(errno);
    }
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return Fail(errno);
    // Renamed and forgotten in one step: once the name is the target's, no signal removes it.
    EndingSignalsHeld held;
    if (rename(name_.c_str(), target_.c_str()) != 0) return Fail(errno);
    ForgetOnSignal(name_);
    name_.clear();
    return {};
  }

  // Takes the owner, group and mode of an existing target, as a test before any work.
  bool CanTakeOwnerAndMode() { return TakeOwnerAndMode(fd_, target_); }

 private:
  FileOutcome Fail(int errnoValue) {
    FileOutcome outcome = Failure(errnoValue);
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    RemoveName();
    return outcome;
  }

  // Only the name this replacement made, and only while it is its own.
  void RemoveName() {
    if (name_.empty()) return;
    EndingSignalsHeld held;
    unlink(name_.c_str());
    ForgetOnSignal(name_);
    name_.clear();
  }

  std::string target_;
  std::string directory_;  // empty or ending in "/"
  int fd_;
  std::string name_;  // empty while the file has no name
};

// Why an existing entry of the target's name cannot be replaced.
FileOutcome WhyNotReplaceable(const std::string& resolved) {
  struct stat info {};
  if (stat(resolved.c_str(), &info) != 0) return Failure(errno);
  if (S_ISDIR(info.st_mode)) return Failure(EISDIR);
  if (!S_ISREG(info.st_mode)) return {kErrorAccessDenied, kNotRegularFile};
  int fd = open(resolved.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    close(fd);
    return Failure(EBUSY);
  }
  return Failure(errno);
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
  return PrepareReplacement(resolved).file != nullptr;     // and it removes what it made
}

PreparedReplacement PosixFileSystem::PrepareReplacement(std::string_view path) {
  std::string target = Resolve(path);
  if (target.empty()) return {nullptr, ReplacementCheck::kRefused, Failure(ENOENT)};
  bool replacing = ReplacesExisting(target);
  if (!replacing && Exists(target)) {
    return {nullptr, ReplacementCheck::kRefused, WhyNotReplaceable(target)};
  }
  std::string directory = target.substr(0, NameStart(target));
  const char* opened = directory.empty() ? "." : directory.c_str();
  // The rename at the end takes the target's own name: it must fit the directory.
  long longest = pathconf(opened, _PC_NAME_MAX);
  if (longest > 0 && static_cast<long>(target.size() - directory.size()) > longest) {
    return {nullptr, ReplacementCheck::kRefused, Failure(ENAMETOOLONG)};
  }
  int fd = unnamed_ ? open(opened, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
  std::string name;
  if (fd >= 0 && !CanBeLinked(fd)) {
    close(fd);
    fd = -1;
  }
  if (fd < 0 && (!unnamed_ || errno == EISDIR || errno == EOPNOTSUPP || errno == EINVAL ||
                 errno == ENOENT || errno == EBADF)) {
    // The file system offers no unnamed file (or /proc is missing): one of a fresh name.
    name = MakeFreshName(directory, [&fd](const std::string& fresh) {
      // Private until it takes its mode: no one else may open it and read what comes later.
      fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      return fd >= 0;
    });
  }
  if (fd < 0) {
    int error = errno;
    return {
        nullptr, ReplacementCheck::kRefused, {OpenErrorOf(target, error), std::strerror(error)}};
  }
  auto replacement = std::make_unique<PosixReplacement>(target, directory, fd, name);
  if (replacing && !replacement->CanTakeOwnerAndMode()) {
    int error = errno;
    return {nullptr, ReplacementCheck::kOwnerNotKept, Failure(error)};
  }
  return {std::move(replacement), ReplacementCheck::kReady, {}};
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
