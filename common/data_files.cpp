/*
 * Turns a bare file name into the path to read or write. The two reading methods ask the file
 * system whether an entry is present and fall through from one directory to the next, while
 * ChooserTarget picks its directory without looking at the disk.
 */
#include "common/data_files.h"

#include <utility>

#include "common/data_file_names.h"
#include "common/text_helpers.h"

namespace vorbix {

DataFiles::DataFiles(FileSystem& files, std::string programPath, std::string userDirectory)
    : files_(&files),
      programPath_(std::move(programPath)),
      userDirectory_(std::move(userDirectory)) {}

std::string DataFiles::FromProgramDirectory(std::string_view name) const {
  if (!userDirectory_.empty()) {
    std::string own = userDirectory_ + std::string(name);
    if (files_->IsPresent(own)) return own;
  }
  return std::string(DirectoryOf(programPath_)) + std::string(name);
}

std::string DataFiles::FromCurrentDirectory(std::string_view name) const {
  std::string inCurrent(name);
  // Without a user directory the disk is not asked: the name comes back as given, and a missing
  // file shows up when it is opened.
  if (userDirectory_.empty() || files_->IsPresent(inCurrent)) return inCurrent;
  return FromProgramDirectory(name);
}

std::string DataFiles::ChooserTarget(std::string_view name) const {
  std::string_view directory =
      userDirectory_.empty() ? DirectoryOf(programPath_) : std::string_view(userDirectory_);
  return std::string(directory) + std::string(name);
}

std::string DataFiles::PickedWordFile() const {
  // Where the chooser branch writes it too, and where the generator looks for it.
  return ChooserTarget(kPickedWordFileName);
}

ChooserProgram DataFiles::Chooser() const {
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the directory is empty.
  std::string_view directory =
      std::string_view(programPath_).substr(0, programPath_.rfind('/') + 1);
  std::string program = std::string(directory) + std::string(kChooserProgramName);
  // A relative directory such as "bin/" depends on the current directory, so the place counts as
  // unknown and the path is left unresolved.
  if (!directory.starts_with('/')) return {program, false};
  return {files_->Resolve(program), true};
}

}  // namespace vorbix
