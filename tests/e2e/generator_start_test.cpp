#include <gtest/gtest.h>

#include "common/testing/run_program.h"
#include "common/testing/temp_dir.h"
#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

TEST(GeneratorStartTest, WithoutAWordFileItSaysSoAndEndsWithCode1) {
  for (const char* built : {VORBGEN, VORBGEN_SCRIPTED}) {
    TempDir dir;
    ProgramRun run =
        RunProgram({.program = CopyProgramInto(dir, built), .workingDirectory = dir.path()});
    EXPECT_EQ(run.output, "\r\n\"VORBGEN.DAT\" word file missing!\r\n\r\n") << built;
    EXPECT_EQ(run.exitCode, 1) << built;
  }
}

TEST(GeneratorStartTest, TheWordFileIsTakenFromTheProgramsDirectory) {
  TempDir programDir, elsewhere;
  programDir.Write("VORBGEN.DAT", ":NOUN\r\ndog\r\n");
  std::string program = CopyProgramInto(programDir, VORBGEN_SCRIPTED);
  ProgramRun run = RunProgram(
      {.program = program, .arguments = {"/HAIKU", "/Q0"}, .workingDirectory = elsewhere.path()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
}

}  // namespace
}  // namespace vorbix
