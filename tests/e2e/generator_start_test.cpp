/*
 * Checks how the generator finds its word file at start: it fails with a message when there is
 * none, and looks beside the program, not in the current directory.
 */
#include <gtest/gtest.h>

#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

TEST(GeneratorStartTest, WithoutAWordFileItSaysSoAndEndsWithCode1) {
  for (const char* built : {VORBGEN, VORBGEN_SCRIPTED}) {
    ProgramRun run = ProgramCopy(built).Run({});
    EXPECT_EQ(run.output, "\r\n\"VORBGEN.DAT\" word file missing!\r\n\r\n") << built;
    EXPECT_EQ(run.exitCode, 1) << built;
  }
}

TEST(GeneratorStartTest, TheWordFileIsTakenFromTheProgramsDirectory) {
  ProgramCopy generator(VORBGEN_SCRIPTED);
  TempDir elsewhere;
  generator.dir.Write("VORBGEN.DAT", ":NOUN\r\ndog\r\n");
  // The working directory is empty, so code 0 is possible only if the word file beside the program
  // was found.
  ProgramRun run = generator.Run({"/HAIKU", "/Q0"}, {.workingDirectory = elsewhere.path()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
}

}  // namespace
}  // namespace vorbix
