#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_problem.h"
#include "common/platform.h"
#include "common/posix_clock.h"
#include "common/posix_console.h"
#include "common/posix_file_system.h"
#include "common/posix_process_runner.h"
#include "common/posix_unpredictable_byte.h"
#include "common/signal_cleanup.h"
#include "common/user_directory.h"

namespace vorbix {

std::string OwnProgramPath(const char* argv0) {
  char buffer[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
  if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
  if (argv0 != nullptr && realpath(argv0, buffer) != nullptr) return buffer;
  return argv0 != nullptr ? argv0 : "";
}

namespace {

// A closed standard channel would be taken by the next file the program opens, so that
// output meant for standard output could land in it. Each closed one gets /dev/null opened
// for reading in its place: reads see the end of input and writes fail as they would have.
void KeepStandardChannelsTaken() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int opened = open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

// The scripted clock and byte make a run repeat exactly: always in the test executables,
// and in the shipped programs when the user asks for it with a seed.
const char* ScriptedClockSetting() {
#ifdef VORBIX_SCRIPTED
  const char* clock = getenv("VORBIX_CLOCK");
  return clock != nullptr ? clock : getenv("VORBIX_SEED");
#else
  return getenv("VORBIX_SEED");
#endif
}

bool RunsScripted() {
#ifdef VORBIX_SCRIPTED
  return true;
#else
  return ScriptedClockSetting() != nullptr;
#endif
}

}  // namespace

SystemPlatform::SystemPlatform(int argc, char** argv) {
  KeepStandardChannelsTaken();
  // The handlers of the ending signals come with the first thing to undo (see
  // InstallSignalCleanup); the file-size limit is met by any write.
  FailWritesPastFileSizeLimit();
  if (RunsScripted()) {
    clock_ = std::make_unique<ScriptedClock>(ScriptedClockStart(ScriptedClockSetting()));
    unpredictable_ = std::make_unique<ScriptedUnpredictableByte>();
  } else {
    clock_ = std::make_unique<PosixClock>();
    unpredictable_ = std::make_unique<PosixUnpredictableByte>();
  }
  files_ = std::make_unique<PosixFileSystem>();
  console_ = std::make_unique<PosixConsole>();
  processes_ = std::make_unique<PosixProcessRunner>();
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const char* vorbixHome = getenv("VORBIX_HOME");
  UserDirectory user =
      FindUserDirectory({vorbixHome, getenv("XDG_DATA_HOME"), getenv("HOME")}, *files_);
  std::string programPath = OwnProgramPath(argv[0]);
  DataFiles dataFiles(*files_, programPath, std::move(user.path));
  platform_ = std::make_unique<Platform>(Platform{*clock_, *unpredictable_, *files_, *console_,
                                                  *processes_, std::move(programPath),
                                                  std::move(arguments), std::move(dataFiles)});
  if (!user.problem.empty()) {
    ReportFileProblem(*console_, *files_, platform_->programPath, "cannot use VORBIX_HOME",
                      vorbixHome, user.problem);
  }
}

SystemPlatform::~SystemPlatform() {
  console_->Flush();
}

}  // namespace vorbix
