/*
 * Writes small shell scripts into a temporary directory, runs them through the runner and checks
 * the ChildEnd that comes back. Install gives a script the permissions a test needs and returns
 * the path to run. What the child saw or did is read from a file it writes, its exit code or its
 * signal, and a failed start from the reason text.
 */
#include "common/posix_process_runner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "common/testing/temp_dir.h"

namespace vorbix {
namespace {

namespace fs = std::filesystem;

class PosixProcessRunnerTest : public ::testing::Test {
 protected:
  std::string Install(std::string_view name, std::string_view script, fs::perms permissions) {
    dir.Write(name, script);
    fs::permissions(dir.File(name), permissions);
    return dir.File(name);
  }

  TempDir dir;
  PosixProcessRunner runner;
};

TEST_F(PosixProcessRunnerTest, HandsOverOneArgumentUntouchedAndReturnsTheExitCode) {
  // The script writes its argument count and first argument to a file beside itself, so a leading
  // "1|" and the unchanged text show that nothing was split or expanded.
  std::string program = Install(
      "child", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/got\"\nexit 3\n",
      fs::perms(0755));
  ChildEnd end = runner.RunAndWait(program, " a b;$(echo x)*'\"\\ ");
  EXPECT_TRUE(end.started);
  EXPECT_EQ(end.exitCode, 3);
  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(dir.Read("got"), "1| a b;$(echo x)*'\"\\ ");
}

TEST_F(PosixProcessRunnerTest, ANameIsNotLookedUpOnTheSearchPath) {
  // "true" exists on the search path but not in the current directory.
  ASSERT_FALSE(fs::exists("true"));
  EXPECT_FALSE(runner.RunAndWait("true", "x").started);
}

TEST_F(PosixProcessRunnerTest, TellsTheSignalThatEndedTheChild) {
  // $$ is the shell's own process number, so the child signals itself, and SIGUSR1 ends a process
  // by default.
  std::string program = Install("child", "#!/bin/sh\nkill -USR1 $$\n", fs::perms(0755));
  ChildEnd end = runner.RunAndWait(program, "x");
  EXPECT_TRUE(end.started);
  EXPECT_EQ(end.signal, SIGUSR1);
}

TEST_F(PosixProcessRunnerTest, AFileThatCannotBeStartedSaysWhy) {
  const struct {
    std::string program;
    const char* reason;
  } cases[] = {
      {dir.File("missing"), "No such file or directory"},
      {Install("plain", "#!/bin/sh\nexit 0\n", fs::perms(0644)), "Permission denied"},
      // Without a first line naming its interpreter a file is not handed to a shell.
      {Install("bare", "exit 0\n", fs::perms(0755)), "Exec format error"},
  };
  for (const auto& c : cases) {
    ChildEnd end = runner.RunAndWait(c.program, "x");
    EXPECT_FALSE(end.started) << c.program;
    EXPECT_EQ(end.reason, c.reason) << c.program;
  }
}

}  // namespace
}  // namespace vorbix
