#pragma once

#include <string>
#include <string_view>

#include "common/file_system.h"

namespace vorbix {

// The chooser's program file as the picker starts it.
struct ChooserProgram {
  std::string path;
  bool placeKnown = false;  // false when the program's own directory is not known
};

// Where the programs find the data files they read and put the files they make: the current
// directory, the user's own directory (when the user has one) and the program's own
// directory, in the order each file asks for. A file found where it is looked for first is
// the one used, readable or not: its failure is then the error, never a silent fall-back to
// the next place. Made once for a run, with the user directory that the environment names.
class DataFiles {
 public:
  // The program path is the real executable; the user directory ends in "/", or is empty
  // when the user has none.
  DataFiles(FileSystem& files, std::string programPath, std::string userDirectory = {});

  FileSystem& files() const { return *files_; }
  // For the messages that name the program.
  const std::string& programPath() const { return programPath_; }

  // A file read from the program's own directory (the word file, the template file): the
  // user directory's when one is there, else the one beside the program.
  std::string FromProgramDirectory(std::string_view name) const;
  // A file read from the current directory (the dictionary, the word file that the picker
  // copies): without a user directory always that one; with one, that one when it is there,
  // else FromProgramDirectory's.
  std::string FromCurrentDirectory(std::string_view name) const;
  // Where the chooser writes its word file: into the user directory, else beside the program,
  // whatever directory the name gives.
  std::string ChooserTarget(std::string_view name) const;
  // Where the picker's copy writes vorbgen.tmp: where the chooser writes it (the user
  // directory, else beside the program), so either choice leaves it where vorbgen looks.
  std::string PickedWordFile() const;
  // The chooser beside the program's own file, spelled as on disk: never one in the current
  // directory or on the search path, where anyone who can write there could have planted one.
  // Only "/" ends the directory here: a ":" or "\" in a directory's name is no separator.
  ChooserProgram Chooser() const;

 private:
  FileSystem* files_;  // a pointer, so that a run's data files can be replaced whole
  std::string programPath_;
  std::string userDirectory_;
};

}  // namespace vorbix
