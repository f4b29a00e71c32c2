#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "common/platform.h"
#include "common/posix_console.h"
#include "common/posix_file_system.h"
#include "common/posix_process_runner.h"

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

}  // namespace

SystemPlatform::SystemPlatform(int argc, char** argv) {
  KeepStandardChannelsTaken();
  // Past a file-size limit a write fails with an error the program reports, instead of the
  // signal ending it with its temporary file in place and its output lost.
  signal(SIGXFSZ, SIG_IGN);
#ifdef VORBIX_SCRIPTED
  clock_ = std::make_unique<ScriptedClock>(ScriptedClockStart(getenv("VORBIX_CLOCK")));
  unpredictable_ = std::make_unique<ScriptedUnpredictableByte>();
#else
  clock_ = std::make_unique<SystemClock>();
  unpredictable_ = std::make_unique<SystemUnpredictableByte>();
#endif
  files_ = std::make_unique<PosixFileSystem>();
  console_ = std::make_unique<PosixConsole>();
  processes_ = std::make_unique<PosixProcessRunner>();
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform_ =
      std::make_unique<Platform>(Platform{*clock_, *unpredictable_, *files_, *console_, *processes_,
                                          OwnProgramPath(argv[0]), std::move(arguments)});
}

SystemPlatform::~SystemPlatform() {
  console_->Flush();
}

}  // namespace vorbix
