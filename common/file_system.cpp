/*
 * Builds whole-file replacement and copying on the virtual open and prepare calls. Both write to a
 * prepared replacement and commit it last, so each early return drops it and leaves the target
 * untouched.
 */
#include "common/file_system.h"

#include <cerrno>
#include <cstring>

#include "common/runtime_error.h"

namespace vorbix {

FileOutcome FileSystem::ReplaceFile(std::string_view path, std::string_view content) {
  PreparedReplacement prepared = PrepareReplacement(path);
  if (!prepared.file) return prepared.problem;
  FileOutcome outcome = prepared.file->Write(content);
  return outcome.ok() ? prepared.file->Commit() : outcome;
}

FileOutcome FileSystem::CopyFile(std::string_view from, std::string_view to) {
  OpenedFile source = OpenForReading(from);
  // The true sets atSource, which tells the caller to name the source file and not the target.
  if (!source.file) return {source.error, source.reason, true};
  PreparedReplacement prepared = PrepareReplacement(to);
  if (!prepared.file) return prepared.problem;
  char buffer[8192];
  for (;;) {
    long n = source.file->Read(buffer, sizeof buffer);
    if (n < 0) return {kErrorAccessDenied, std::strerror(errno), true};  // errno of the read
    // Only a clean end of file commits; an empty source gets here on the first read and yields an
    // empty target.
    if (n == 0) return prepared.file->Commit();
    FileOutcome outcome =
        prepared.file->Write(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (!outcome.ok()) return outcome;
  }
}

}  // namespace vorbix
