/*
 * Spawns one child with the caller's environment, waits for it, and translates its wait status or
 * an error number into a ChildEnd.
 */
#include "common/posix_process_runner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace vorbix {

ChildEnd PosixProcessRunner::RunAndWait(std::string_view program, std::string_view argument) {
  std::string path(program), arg(argument);
  char* argv[] = {path.data(), arg.data(), nullptr};
  pid_t child = 0;
  // posix_spawn returns the error number instead of reporting it through errno, and unlike
  // posix_spawnp it does not search PATH.
  if (int error = posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ)) {
    return {false, 0, 0, std::strerror(error)};
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return {false, 0, 0, std::strerror(errno)};
  }
  if (WIFSIGNALED(status)) return {true, 0, WTERMSIG(status), {}};
  return {true, WIFEXITED(status) ? WEXITSTATUS(status) : 1, 0, {}};
}

}  // namespace vorbix
