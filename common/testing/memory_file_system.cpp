/*
 * Keeps a whole directory tree in one ordered map from absolute path to node, so listing a
 * directory is a scan over neighbouring keys. Names pass through Absolute() before a lookup; the
 * setup calls stop there, while the overridden file system calls first let Resolve() match the
 * spelling by case. Readers share a node's bytes and replacements collect theirs apart, so a
 * target changes only when Commit() reaches Put(). The failure switches are read at fixed points
 * on that way: at opening, at each replacement write and at the commit.
 */
#include "common/testing/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "common/resolve_ignoring_case.h"
#include "common/runtime_error.h"
#include "common/text_helpers.h"

namespace vorbix {
namespace {

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = UpperCaseChar(c);
  return folded;
}

// Needs an absolute path. "/a/b" gives "/a"; "/a" has its only slash at 0 and gives "/", where the
// cut alone would give an empty string. The root is its own parent.
std::string ParentOf(const std::string& absolute) {
  std::size_t slash = absolute.rfind('/');
  return slash == 0 ? "/" : absolute.substr(0, slash);
}

// The root adds nothing before the slash, or its entries would come out as "//name". An empty name
// gives the directory with a trailing "/", which Entries() uses as its search prefix.
std::string Joined(const std::string& directory, std::string_view name) {
  return (directory == "/" ? "" : directory) + "/" + std::string(name);
}

// Hands the content out in pieces, with a read error where one is asked for.
class MemoryInputFile final : public InputFile {
 public:
  MemoryInputFile(std::shared_ptr<const std::string> content, std::size_t piece,
                  std::optional<std::size_t> failAfter)
      : content_(std::move(content)), piece_(piece), failAfter_(failAfter) {}
  long Read(char* buffer, std::size_t size) override {
    // Checked before the end of the content, so a file of exactly `failAfter_` bytes ends in an
    // error instead of a normal end, while a shorter one never reaches the error.
    if (failAfter_ && at_ >= *failAfter_) {
      errno = EIO;
      return -1;
    }
    // Becomes 0 once `at_` reaches the content's size, which tells the reader that the file has
    // ended.
    std::size_t n = std::min({size, piece_, content_->size() - at_});
    if (failAfter_) n = std::min(n, *failAfter_ - at_);
    std::memcpy(buffer, content_->data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }

 private:
  std::shared_ptr<const std::string> content_;
  std::size_t piece_;
  std::optional<std::size_t> failAfter_;
  std::size_t at_ = 0;
};

// The whole content of a file of any file system; 0 or a runtime error number.
int ReadWhole(FileSystem& files, std::string_view path, std::string& content) {
  OpenedFile source = files.OpenForReading(path);
  if (!source.file) return source.error;
  char buffer[8192];
  // A read may give fewer bytes than asked for, so only 0 ends the loop. Any read failure becomes
  // the same error number, and `content` then still holds the part read so far.
  for (long n; (n = source.file->Read(buffer, sizeof buffer)) != 0;) {
    if (n < 0) return kErrorAccessDenied;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

MemoryFileSystem::MemoryFileSystem(std::string currentDirectory)
    : currentDirectory_(std::move(currentDirectory)) {
  // The root needs its own entry here because the loop in AddDirectory() stops before it.
  nodes_["/"].directory = true;
  AddDirectory(currentDirectory_);
}

// Works on the text alone: with "/current" as current directory, "a/../b//./c" becomes
// "/current/b/c". A ".." at the root is dropped, and an empty path gives the current directory.
// The parts are views into `whole`, which must stay unchanged until they are joined.
std::string MemoryFileSystem::Absolute(std::string_view path) const {
  std::string whole =
      path.starts_with('/') ? std::string(path) : currentDirectory_ + "/" + std::string(path);
  std::vector<std::string_view> parts;
  std::string_view rest(whole);
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
  }
  std::string absolute;
  for (std::string_view part : parts) absolute += "/" + std::string(part);
  return absolute.empty() ? "/" : absolute;
}

const MemoryFileSystem::Node* MemoryFileSystem::NodeAt(std::string_view path) const {
  auto found = nodes_.find(Absolute(path));
  return found == nodes_.end() ? nullptr : &found->second;
}

MemoryFileSystem::Node* MemoryFileSystem::NodeAt(std::string_view path) {
  auto found = nodes_.find(Absolute(path));
  return found == nodes_.end() ? nullptr : &found->second;
}

void MemoryFileSystem::AddDirectory(std::string_view path) {
  for (std::string directory = Absolute(path); directory != "/"; directory = ParentOf(directory)) {
    nodes_[directory].directory = true;
  }
}

void MemoryFileSystem::Write(std::string_view path, std::string_view content) {
  std::string absolute = Absolute(path);
  AddDirectory(ParentOf(absolute));
  // Puts a new string in place instead of changing the old one, which open readers may still hold.
  // An existing node keeps its readable and writable flags, and neither flag is checked here.
  nodes_[absolute].content = std::make_shared<const std::string>(content);
}

bool MemoryFileSystem::Exists(std::string_view path) const {
  return NodeAt(path) != nullptr;
}

std::string MemoryFileSystem::Read(std::string_view path) const {
  const std::string* content = Find(path);
  return content == nullptr ? std::string() : *content;
}

// Gives null for a directory as well as for a missing name. The pointer is borrowed from the node,
// so don't keep it across a write or replacement of that file.
const std::string* MemoryFileSystem::Find(std::string_view path) const {
  const Node* node = NodeAt(path);
  return node == nullptr || node->directory ? nullptr : node->content.get();
}

std::vector<std::string> MemoryFileSystem::Entries(std::string_view directory) const {
  std::string prefix = Joined(Absolute(directory), "");
  std::vector<std::string> names;
  // Keys with the same prefix stand together in the map, so the first one without it ends the
  // scan. For "/d", "/d/x" is listed and "/d/sub/x" is passed over because a slash remains. The
  // empty name turns up only for the root, whose own key equals the prefix "/".
  for (auto it = nodes_.lower_bound(prefix); it != nodes_.end(); ++it) {
    if (!it->first.starts_with(prefix)) break;
    std::string name = it->first.substr(prefix.size());
    if (!name.empty() && name.find('/') == std::string::npos) names.push_back(name);
  }
  return names;
}

void MemoryFileSystem::SetReadable(std::string_view path, bool readable) {
  // A name that does not exist is ignored, so the file must be written before its flags are set.
  if (Node* node = NodeAt(path)) node->readable = readable;
}

void MemoryFileSystem::SetWritable(std::string_view path, bool writable) {
  if (Node* node = NodeAt(path)) node->writable = writable;
}

void MemoryFileSystem::FailOpen(std::string_view path, int error) {
  // Kept apart from the nodes, so the file need not exist yet.
  openErrors_[Absolute(path)] = error;
}

std::optional<std::string> MemoryFileSystem::MatchInDirectory(const std::string& directory,
                                                              std::string_view name) const {
  // An empty directory name stands for the current directory, as with a relative name of one part.
  const Node* node = NodeAt(directory.empty() ? "." : directory);
  if (node == nullptr || !node->directory) return std::nullopt;
  std::string wanted = Folded(name);
  for (const std::string& entry : Entries(directory.empty() ? "." : directory)) {
    if (Folded(entry) == wanted) return entry;  // entries come in byte order
  }
  return std::nullopt;
}

// The same walk as the real file system's.
std::string MemoryFileSystem::Resolve(std::string_view path) {
  return ResolveIgnoringCase(
      path, [this](const std::string& p) { return Exists(p); },
      [this](const std::string& directory, std::string_view name) {
        return MatchInDirectory(directory, name);
      });
}

OpenedFile MemoryFileSystem::OpenForReading(std::string_view path) {
  std::string resolved = Resolve(path);
  // Looked up before the node, so an injected error wins over a missing or unreadable file. The
  // key is the resolved name, so other spellings of it fail too.
  auto injected = openErrors_.find(Absolute(resolved));
  if (injected != openErrors_.end()) return OpenedFile{nullptr, injected->second};
  const Node* node = NodeAt(resolved);
  if (node == nullptr) {
    // The parent decides which error a missing name gets: without a parent directory, or with a
    // file in its place, the path is not found; otherwise only the file is.
    const Node* parent = NodeAt(ParentOf(Absolute(resolved)));
    bool wayMissing = parent == nullptr || !parent->directory;
    return OpenedFile{nullptr, wayMissing ? kErrorPathNotFound : kErrorFileNotFound};
  }
  if (node->directory || !node->readable) return OpenedFile{nullptr, kErrorAccessDenied};
  // The piece size and failure point are copied into the reader, so changing them later affects
  // only files opened afterwards.
  return OpenedFile{std::make_unique<MemoryInputFile>(node->content, readPiece, readFailsAfter), 0};
}

bool MemoryFileSystem::IsReadableFile(std::string_view path) {
  const Node* node = NodeAt(Resolve(path));
  return node != nullptr && !node->directory && node->readable;
}

bool MemoryFileSystem::IsPresent(std::string_view path) {
  return NodeAt(Resolve(path)) != nullptr;
}

std::string MemoryFileSystem::WhyNotDirectory(std::string_view path) {
  const Node* node = NodeAt(Resolve(path));
  if (node == nullptr) return "No such file or directory";
  return node->directory ? std::string() : "Not a directory";
}

bool MemoryFileSystem::FileExists(std::string_view path) {
  const Node* node = NodeAt(Resolve(path));
  // Asks for more than presence: a file that is read-only or unreadable counts as not existing
  // here, though IsPresent() finds it.
  return node != nullptr && !node->directory && node->readable && node->writable;
}

bool MemoryFileSystem::CanCreateFile(std::string_view path) {
  if (FileExists(path)) return true;
  std::string resolved = Resolve(path);
  // Whatever exists at this point is a directory or a file lacking a permission, and neither can
  // be created anew.
  if (resolved.empty() || Exists(resolved)) return false;
  const Node* parent = NodeAt(ParentOf(Absolute(resolved)));
  return parent != nullptr && parent->directory && parent->writable;
}

// Holds what is written until the commit puts it in the target's place.
class MemoryReplacement final : public Replacement {
 public:
  MemoryReplacement(MemoryFileSystem& files, std::string absolute)
      : files_(files), absolute_(std::move(absolute)) {}
  FileOutcome Write(std::string_view bytes) override {
    if (files_.writeFails) {
      return {kErrorAccessDenied, std::string(MemoryFileSystem::kWriteFailure)};
    }
    content_.append(bytes);
    return {};
  }
  // Moves the collected bytes away, so a replacement is good for one commit. Dropping it without a
  // commit leaves the target untouched.
  FileOutcome Commit() override { return files_.Put(absolute_, std::move(content_)); }

 private:
  MemoryFileSystem& files_;
  std::string absolute_;
  std::string content_;
};

FileOutcome MemoryFileSystem::Put(const std::string& absolute, std::string content) {
  // Must come before `nodes_[absolute]`, which would create an entry for a new target even though
  // the rename failed.
  if (renameFails) return {kErrorAccessDenied, std::string(kRenameFailure)};
  nodes_[absolute].content = std::make_shared<const std::string>(std::move(content));
  ++replacements;
  return {};
}

// Like the real one: the target's directory must allow a new file, and an existing target
// must be a file this program may read and write; the replacement keeps its permissions.
PreparedReplacement MemoryFileSystem::PrepareReplacement(std::string_view path) {
  // Resolving first makes "target.dat" replace an existing "Target.DAT" instead of adding a second
  // file beside it.
  std::string absolute = Absolute(Resolve(path));
  const Node* parent = NodeAt(ParentOf(absolute));
  auto refused = [](int error, const char* reason) {
    return PreparedReplacement{nullptr, ReplacementCheck::kRefused, {error, reason}};
  };
  if (parent == nullptr || !parent->directory) {
    return refused(kErrorPathNotFound, "No such file or directory");
  }
  if (const Node* node = NodeAt(absolute)) {
    if (node->directory) return refused(kErrorAccessDenied, "Is a directory");
    if (!node->readable || !node->writable) return refused(kErrorAccessDenied, "Permission denied");
  }
  // Comes after the target's own checks, so a directory as target is reported as such even where
  // its parent is locked.
  if (!parent->writable) return refused(kErrorAccessDenied, "Permission denied");
  return {std::make_unique<MemoryReplacement>(*this, absolute), ReplacementCheck::kReady, {}};
}

int MemoryFileSystem::CopyIn(FileSystem& source, std::string_view from, std::string_view to) {
  std::string content;
  int error = ReadWhole(source, from, content);
  // Written only after the whole source was read, so a failed copy leaves `to` as it was. The name
  // `to` is taken exactly as spelled.
  if (error == 0) Write(to, content);
  return error;
}

}  // namespace vorbix
