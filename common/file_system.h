#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vorbix {

// A file open for reading.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Up to size bytes into the buffer; 0 at the end of the file, -1 on a read error.
  virtual long Read(char* buffer, std::size_t size) = 0;
};

struct OpenedFile {
  std::unique_ptr<InputFile> file;
  int error = 0;       // runtime error number when file is null
  std::string reason;  // the operating system's words for the failure, when it gave some
};

// What a create, a write, a sync, a link or a rename came to: 0 or a runtime error number,
// and the operating system's words for the failure of the call that failed.
struct FileOutcome {
  int error = 0;
  std::string reason;
  bool atSource = false;  // a copy failed on the file it reads, not on the one it writes
  bool ok() const { return error == 0; }
};

// The outcome of the test before a file is replaced.
enum class ReplacementCheck {
  kReady,
  kRefused,       // the file cannot be created or written in its place
  kOwnerNotKept,  // the new file could not take the old one's owner, group or mode
};

// A new file that is to take the place of a target. Until Commit it has no name, or a name
// of its own that nothing else uses, and the target is not touched; going without a Commit
// (or after a failed one) it removes what it made, and never anything else.
class Replacement {
 public:
  virtual ~Replacement() = default;
  // Adds the bytes to the new file.
  virtual FileOutcome Write(std::string_view bytes) = 0;
  // Gives the written file the old one's owner, group and mode, puts it on the disk and in
  // the target's place in one step. Once only.
  virtual FileOutcome Commit() = 0;
};

struct PreparedReplacement {
  std::unique_ptr<Replacement> file;  // null unless the check is kReady
  ReplacementCheck check = ReplacementCheck::kRefused;
  FileOutcome problem;  // why not, when the file is null
};

// Files by name. Every name is found without regard to ASCII case: a component that does
// not exist as spelled is matched against its directory's entries ignoring case.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The path as it stands on disk: every component that exists in some case is spelled as
  // it exists; the components after the first that matches nothing stay as given.
  virtual std::string Resolve(std::string_view path) = 0;
  // Only a regular file opens; anything else (a device, a pipe) fails at once, unread.
  virtual OpenedFile OpenForReading(std::string_view path) = 0;
  // A regular file that can be opened for reading.
  virtual bool IsReadableFile(std::string_view path) = 0;
  // A regular file that can be opened for reading and writing.
  virtual bool FileExists(std::string_view path) = 0;
  // FileExists, or a new file of that name could be created (nothing is left behind, and
  // an existing file is never changed).
  virtual bool CanCreateFile(std::string_view path) = 0;
  // CanCreateFile, and also what a replacement of the target needs: a new file in the
  // target's directory that can take the existing file's owner, group and mode. The target
  // itself is not touched.
  virtual PreparedReplacement PrepareReplacement(std::string_view path) = 0;
  // Writes the content through a replacement, so the target is never left half-written; a
  // replaced file keeps its owner, group and mode or stays as it was.
  FileOutcome ReplaceFile(std::string_view path, std::string_view content);
  // Copies a file byte for byte through a fixed buffer, replacing the target the same way.
  FileOutcome CopyFile(std::string_view from, std::string_view to);

  // The operating system's words for why the file cannot be read; empty when nothing stands
  // in the way or nothing is known.
  virtual std::string WhyNotReadable(std::string_view) { return {}; }
  // The path as it stands on disk, made absolute, for messages that name a file.
  virtual std::string FullPath(std::string_view path) { return std::string(path); }

  // True when an entry of that name is there, of any kind, or when whether it is cannot be
  // told (a directory on the way that may not be searched): a data file found where it is
  // looked for first is the one used, read or not.
  virtual bool IsPresent(std::string_view path) = 0;
  // The operating system's words for why the path names no directory; empty when it does.
  virtual std::string WhyNotDirectory(std::string_view path) = 0;
};

}  // namespace vorbix
