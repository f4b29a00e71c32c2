#include "common/posix_process_runner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace vorbix {

int PosixProcessRunner::RunAndWait(std::string_view program, std::string_view argument) {
  std::string path(program), arg(argument);
  char* argv[] = {path.data(), arg.data(), nullptr};
  pid_t child = 0;
  startProblem_.clear();
  if (int error = posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ)) {
    startProblem_ = std::strerror(error);
    return -1;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vorbix
