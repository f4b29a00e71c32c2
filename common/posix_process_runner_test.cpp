#include "common/posix_process_runner.h"

#include <gtest/gtest.h>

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
  std::string program = Install(
      "child", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/got\"\nexit 3\n",
      fs::perms(0755));
  EXPECT_EQ(runner.RunAndWait(program, " a b;$(echo x)*'\"\\ "), 3);
  EXPECT_EQ(dir.Read("got"), "1| a b;$(echo x)*'\"\\ ");
}

TEST_F(PosixProcessRunnerTest, ANameIsNotLookedUpOnTheSearchPath) {
  // "true" exists on the search path but not in the current directory.
  ASSERT_FALSE(fs::exists("true"));
  EXPECT_EQ(runner.RunAndWait("true", "x"), -1);
}

TEST_F(PosixProcessRunnerTest, AFileThatCannotBeStartedGivesMinusOne) {
  EXPECT_EQ(runner.RunAndWait(dir.File("missing"), "x"), -1);
  EXPECT_EQ(runner.RunAndWait(Install("plain", "#!/bin/sh\nexit 0\n", fs::perms(0644)), "x"), -1);
  // Without a first line naming its interpreter a file is not handed to a shell.
  EXPECT_EQ(runner.RunAndWait(Install("bare", "exit 0\n", fs::perms(0755)), "x"), -1);
}

}  // namespace
}  // namespace vorbix
