/*
 * Starts a program in a child process, feeds it input and gathers its two output streams until
 * both have ended. RunProgram makes the channels, forks, and lets StartChild turn the child into
 * the program. The parent then runs one poll loop over both outputs and the input, so that neither
 * side waits for a pipe the other has left full of output. The exit status is collected after the
 * loop, and a time limit ends the whole process group.
 */
#include "tests/e2e/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace vorbix {
namespace {

void MakePipe(int fds[2]) {
  // Close-on-exec leaves the program only the copies on 0, 1 and 2. If it inherited the write end
  // of its own input, it would never see that input end.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

[[noreturn]] void StartChild(const ProgramRequest& request, int in, int out, int err) {
  // A group of its own, so that a time limit ends the programs it starts as well.
  if (request.timeoutMs > 0) setpgid(0, 0);
  dup2(in, 0);
  if (request.closeOutput) {
    close(1);
  } else {
    dup2(out, 1);
  }
  dup2(err, 2);
  if (!request.workingDirectory.empty() && chdir(request.workingDirectory.c_str()) != 0) _exit(126);
  std::vector<std::string> argStrings{request.program};
  argStrings.insert(argStrings.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv;
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings{"PATH=/usr/bin:/bin"};
  envStrings.insert(envStrings.end(), request.environment.begin(), request.environment.end());
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  // An ignored signal stays ignored across execve, and RunProgram ignores SIGPIPE in the calling
  // process, so a later child would inherit that without this reset.
  signal(SIGPIPE, SIG_DFL);
  execve(request.program.c_str(), argv.data(), envp.data());
  // Reached only when execve fails; the caller sees it as exit code 127, against 126 for a working
  // directory that cannot be entered.
  _exit(127);
}

// A pseudo-terminal as a pipe would be: the screen side to read, the program side to write.
// Output processing is off, so the bytes arrive as written.
bool MakeTerminal(int fds[2]) {
  int screen = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (screen < 0) return false;
  const char* name = grantpt(screen) == 0 && unlockpt(screen) == 0 ? ptsname(screen) : nullptr;
  int program = name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  termios mode = {};
  if (program < 0 || tcgetattr(program, &mode) != 0) {
    if (program >= 0) close(program);
    close(screen);
    return false;
  }
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(program, TCSANOW, &mode);
  fds[0] = screen;
  fds[1] = program;
  return true;
}

using Deadline = std::chrono::steady_clock::time_point;

// Milliseconds to wait for output before the deadline; -1 (no limit) without one.
int WaitBefore(const ProgramRequest& request, Deadline deadline) {
  if (request.timeoutMs <= 0) return -1;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // Less than a whole millisecond left rounds down to 0, which RunProgram takes as the limit
  // reached.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

bool PseudoTerminalsAvailable() {
  int fds[2];
  if (!MakeTerminal(fds)) return false;
  close(fds[0]);
  close(fds[1]);
  return true;
}

ProgramRun RunProgram(const ProgramRequest& request) {
  int in[2], out[2], err[2];
  MakePipe(in);
  if (!request.outputOnTerminal) {
    MakePipe(out);
  } else if (!MakeTerminal(out)) {
    throw std::runtime_error("no pseudo-terminal");
  }
  MakePipe(err);
  Deadline deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeoutMs);
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) StartChild(request, in[0], out[1], err[1]);
  // Set on both sides of the fork, so the group exists before kill(-child) whichever process runs
  // first.
  if (request.timeoutMs > 0) setpgid(child, child);
  close(in[0]);
  // While the parent held a write end, reading would never report the end of the output.
  close(out[1]);
  close(err[1]);
  signal(SIGPIPE, SIG_IGN);
  std::string pending = request.input;
  if (pending.empty()) close(in[1]);
  ProgramRun run;
  bool outOpen = true, errOpen = true, inOpen = !pending.empty();
  while (outOpen || errOpen) {
    // poll skips a negative descriptor, which is how a finished input drops out.
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inOpen ? in[1] : -1, POLLOUT, 0}};
    int wait = run.timedOut ? -1 : WaitBefore(request, deadline);
    if (wait == 0) {
      run.timedOut = true;
      kill(-child, SIGKILL);
      wait = -1;
    }
    if (poll(fds, 3, wait) < 0 && errno != EINTR) break;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      // A read error counts as the end too: on Linux a terminal whose program side is closed gives
      // EIO rather than 0.
      if (n > 0) {
        (i == 0 ? run.output : run.errors).append(buffer, static_cast<std::size_t>(n));
      } else {
        (i == 0 ? outOpen : errOpen) = false;
      }
    }
    if (inOpen && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(in[1], pending.data(), pending.size());
      if (n > 0) pending.erase(0, static_cast<std::size_t>(n));
      // With SIGPIPE ignored, a program that stopped reading makes write fail, and the rest of the
      // input is dropped.
      if (n <= 0 || pending.empty()) {
        close(in[1]);
        inOpen = false;
      }
    }
  }
  if (inOpen) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

}  // namespace vorbix
