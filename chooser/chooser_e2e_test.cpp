/*
 * Runs built copies of the chooser as separate processes and checks their exit codes, console
 * output and the files they leave. Each test copies a program into a temporary directory, sets
 * word file and dictionary beside it or in the working directory, and compares the results byte
 * for byte, CR LF included. The usage and target tests cover both builds; the clock and error
 * tests need only the scripted one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chooser/run_chooser.h"
#include "common/testing/run_program.h"
#include "common/testing/temp_dir.h"
#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

constexpr const char* kUsageTail = "\r\n\r\nUsage: VORBSIFT <filename>\r\n";
constexpr const char* kWordFile = ":PREP\r\nunder\r\n:NAME\r\nFifi\r\n";

// The masks run 1 to 127, then 0 for word128, then 1 again, so each of the seven low bits is set
// in more than 200 of the 500 words.
std::string Dictionary() {
  std::string bytes;
  for (int i = 1; i <= 500; ++i)
    bytes += std::to_string(i % 128) + " word" + std::to_string(i) + "\r\n";
  return bytes;
}

std::string UpperCased(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

TEST(ChooserEndToEndTest, WithoutExactlyOneArgumentOnlyTheUsageLineIsShown) {
  for (const char* built : {VORBSIFT, VORBSIFT_SCRIPTED}) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"a.dat", "b.dat"}}) {
      TempDir dir;
      std::string program = CopyProgramInto(dir, built);
      ProgramRun run =
          RunProgram({.program = program, .arguments = arguments, .workingDirectory = dir.path()});
      EXPECT_EQ(run.exitCode, 1) << built;
      EXPECT_EQ(run.output, "\r\n" + std::string(kChooserBanner) + kUsageTail);
      // The one entry left is the program copy, so a refused run has created no file.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
  }
}

TEST(ChooserEndToEndTest, TheTargetIsWrittenIntoTheChoosersOwnDirectory) {
  for (const char* built : {VORBSIFT, VORBSIFT_SCRIPTED}) {
    TempDir programDir, workDir;
    programDir.Write("vorbgen.dat", kWordFile);
    // Upper case here and mixed case in the later tests: the dictionary must be found under either
    // spelling.
    workDir.Write("VORBGEN.DCT", Dictionary());
    std::string program = CopyProgramInto(programDir, built);
    ProgramRun run = RunProgram(
        {.program = program, .arguments = {"new.dat"}, .workingDirectory = workDir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The program reports the resolved path, so a temporary directory reached through a symbolic
    // link must be resolved here too.
    std::string target = std::filesystem::canonical(programDir.path()).string() + "/new.dat";
    EXPECT_TRUE(run.output.ends_with("(This can take a little time)\r\nSaving..\r\nDone \"" +
                                     UpperCased(target) + "\"\r\n\r\n"))
        << run.output;
    EXPECT_TRUE(programDir.Read("new.dat").starts_with("\r\n:PREP\r\n; Max: 50\r\nunder\r\n\r\n"));
    EXPECT_FALSE(workDir.Exists("new.dat"));
    EXPECT_EQ(run.errors, "");
  }
}

TEST(ChooserEndToEndTest, TheScriptedClockMakesRunsRepeatable) {
  TempDir programDir;
  programDir.Write("vorbgen.dat", kWordFile);
  programDir.Write("Vorbgen.Dct", Dictionary());
  std::string program = CopyProgramInto(programDir, VORBSIFT_SCRIPTED);
  // Each run gets its own target name, so no result can be left over from an earlier run.
  auto runAt = [&](const char* clock, const char* target) {
    ProgramRun run = RunProgram({.program = program,
                                 .arguments = {target},
                                 .workingDirectory = programDir.path(),
                                 .environment = {std::string("VORBIX_CLOCK=") + clock}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return programDir.Read(target);
  };
  std::string first = runAt("3000000", "first.dat");
  EXPECT_EQ(runAt("3000000", "second.dat"), first);
  EXPECT_NE(runAt("3000001", "third.dat"), first);
}

TEST(ChooserEndToEndTest, AWordAloneOnALineEndsWithRuntimeError106) {
  TempDir programDir;
  programDir.Write("vorbgen.dat", kWordFile);
  // The first entry reads well and the empty line is passed over; "walrus" then stands where a
  // number must, which ends the run with 106.
  programDir.Write("Vorbgen.Dct", "1 dog\r\n\r\nwalrus\r\n");
  std::string program = CopyProgramInto(programDir, VORBSIFT_SCRIPTED);
  ProgramRun run = RunProgram(
      {.program = program, .arguments = {"new.dat"}, .workingDirectory = programDir.path()});
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_TRUE(run.output.ends_with("(This can take a little time)\r\nRuntime error 106.\r\n"))
      << run.output;
  EXPECT_FALSE(programDir.Exists("new.dat"));
}

}  // namespace
}  // namespace vorbix
