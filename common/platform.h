#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/console.h"
#include "common/data_files.h"
#include "common/file_system.h"
#include "common/process_runner.h"
#include "common/unpredictable_byte.h"

namespace vorbix {

// Everything a program learns from or does to the world outside it.
struct Platform {
  Clock& clock;
  UnpredictableByteSource& unpredictable;
  FileSystem& files;
  Console& console;
  ProcessRunner& processes;
  std::string programPath;             // the real executable, links resolved
  std::vector<std::string> arguments;  // without the program name
  // Where the data files are looked for; without a user directory unless one is given.
  DataFiles dataFiles{files, programPath};
};

// The platform of this process: the real one in the shipped programs, with the scripted
// clock and byte in the test executables and in shipped programs run with VORBIX_SEED.
class SystemPlatform {
 public:
  SystemPlatform(int argc, char** argv);
  ~SystemPlatform();
  Platform& get() { return *platform_; }

 private:
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<UnpredictableByteSource> unpredictable_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<ProcessRunner> processes_;
  std::unique_ptr<Platform> platform_;
};

// The full path of the running program's file with links resolved; argv0 when unknown.
std::string OwnProgramPath(const char* argv0);

}  // namespace vorbix
