// Runs of the built chooser, each copied into a fresh directory of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chooser/run_chooser.h"
#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

constexpr const char* kUsageTail = "\r\n\r\nUsage: VORBSIFT <filename>\r\n";
constexpr const char* kWordFile = ":PREP\r\nunder\r\n:NAME\r\nFifi\r\n";

std::string Dictionary() {
  std::string bytes;
  for (int i = 1; i <= 500; ++i)
    bytes += std::to_string(i % 128) + " word" + std::to_string(i) + "\r\n";
  return bytes;
}

TEST(ChooserRunTest, WithoutExactlyOneArgumentOnlyTheUsageLineIsShown) {
  for (const char* built : {VORBSIFT, VORBSIFT_SCRIPTED}) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"a.dat", "b.dat"}}) {
      ProgramCopy chooser(built);
      ProgramRun run = chooser.Run(arguments);
      EXPECT_EQ(run.exitCode, 1) << built;
      EXPECT_EQ(run.output, "\r\n" + std::string(kChooserBanner) + kUsageTail);
      // The one entry is the program itself, so neither a target nor any other file was made.
      EXPECT_EQ(chooser.Entries().size(), 1u);
    }
  }
}

TEST(ChooserRunTest, TheTargetIsWrittenIntoTheChoosersOwnDirectory) {
  for (const char* built : {VORBSIFT, VORBSIFT_SCRIPTED}) {
    ProgramCopy chooser(built);
    TempDir workDir;
    chooser.dir.Write("vorbgen.dat", kWordFile);
    // The dictionary lies in the working directory and in capitals, while the word file is beside
    // the program. Both have to be found for the run to succeed.
    workDir.Write("VORBGEN.DCT", Dictionary());
    ProgramRun run = chooser.Run({"new.dat"}, {.workingDirectory = workDir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(
        chooser.WithoutDirectory(run.output)
            .ends_with(
                "(This can take a little time)\r\nSaving..\r\nDone \"<DIR>/NEW.DAT\"\r\n\r\n"))
        << run.output;
    // The message shows the name in capitals, but the file on the disk keeps the letters that were
    // given.
    EXPECT_TRUE(chooser.dir.Read("new.dat").starts_with("\r\n:PREP\r\n; Max: 50\r\nunder\r\n\r\n"));
    EXPECT_FALSE(workDir.Exists("new.dat"));
    EXPECT_EQ(run.errors, "");
  }
}

TEST(ChooserRunTest, TheScriptedClockMakesRunsRepeatable) {
  ProgramCopy chooser(VORBSIFT_SCRIPTED);
  chooser.dir.Write("vorbgen.dat", kWordFile);
  chooser.dir.Write("Vorbgen.Dct", Dictionary());
  auto runAt = [&](const char* clock, const char* target) {
    ProgramRun run = chooser.Run({target}, AtClock(clock));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return chooser.dir.Read(target);
  };
  // The two equal runs write to different targets, so the name of the target has no influence on
  // the contents. The third differs from them by a single step of the clock, which must be enough
  // to change the choice.
  std::string first = runAt("3000000", "first.dat");
  EXPECT_EQ(runAt("3000000", "second.dat"), first);
  EXPECT_NE(runAt("3000001", "third.dat"), first);
}

// The system's own files beside the chooser are never its targets, in any letter case: the
// run reads the dictionary, refuses, and changes nothing.
TEST(ChooserRunTest, TheSystemsOwnFilesAreRefusedInAnyCase) {
  ProgramCopy chooser(VORBSIFT_SCRIPTED);
  chooser.dir.Write("vorbgen.dat", kWordFile);
  chooser.dir.Write("Vorbgen.Dct", Dictionary());
  const char* const kOwn[] = {"vorbgen.sen", "Vorbgen.Dct.COPYING", "vorbgen", "vorbmix",
                              "vorbcheck"};
  // Each file holds its own name, so one that was overwritten or swapped is noticed when it is
  // read back.
  for (const char* name : kOwn) chooser.dir.Write(name, std::string("the file ") + name);
  std::vector<std::string> before = chooser.Entries();
  // The last two names have no file here, as the program itself runs as "vorbsift-scripted", so
  // the refusal cannot depend on the file being present.
  for (const char* target : {"VORBGEN.SEN", "Vorbgen.Sen", "vorbgen.dct.copying", "Vorbgen",
                             "VORBMIX", "vorbcheck", "VorbMix-Scripted", "vorbsift"}) {
    ProgramRun run = chooser.Run({target});
    EXPECT_EQ(run.exitCode, 1) << target;
    EXPECT_TRUE(
        run.output.ends_with("/" + std::string(target) + "\" is an invalid target file.\r\n"))
        << run.output;
    // The list of names shows that no second file was made in another letter case; the loop below
    // shows that the contents were left alone.
    EXPECT_EQ(chooser.Entries(), before) << target;
    for (const char* name : kOwn) {
      EXPECT_EQ(chooser.dir.Read(name), std::string("the file ") + name) << target;
    }
  }
}

}  // namespace
}  // namespace vorbix
