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

// The outcome of the test before a file is replaced.
enum class ReplacementCheck {
  kReady,
  kRefused,       // the file cannot be created or written in its place
  kOwnerNotKept,  // the new file could not take the old one's owner, group or mode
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
  // CanCreateFile, and also what a ReplaceFile of the same path needs: a new file of a name
  // of its own in the target's directory that can take the existing file's owner, group and
  // mode. The new file is kept for that ReplaceFile; the target itself is not touched.
  virtual ReplacementCheck PrepareReplacement(std::string_view path) {
    return CanCreateFile(path) ? ReplacementCheck::kReady : ReplacementCheck::kRefused;
  }
  // Writes the content to a new file in the target's directory and renames it over the
  // target once complete, so the target is never left half-written; a replaced file keeps
  // its owner, group and mode or stays as it was. Returns 0 or a runtime error number.
  virtual int ReplaceFile(std::string_view path, std::string_view content) = 0;
  // Copies a file byte for byte through a fixed buffer, replacing the target the same way.
  // Returns 0 or a runtime error number.
  virtual int CopyFile(std::string_view from, std::string_view to) = 0;

  // The operating system's words for why the file cannot be read, or for why it cannot be
  // created or written; empty when nothing stands in the way or nothing is known.
  virtual std::string WhyNotReadable(std::string_view) { return {}; }
  virtual std::string WhyNotWritable(std::string_view) { return {}; }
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
