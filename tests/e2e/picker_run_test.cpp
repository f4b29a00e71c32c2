/*
 * Runs the scripted picker, which takes two weights and either starts the chooser or copies
 * vorbgen.dat to vorbgen.tmp. Small shell scripts stand in for the chooser and leave a chooser-ran
 * file, so a test tells the two outcomes apart by which file appears. The fixture gives each test
 * a fresh directory, and loops call ClearResults after a run so that results of one run are not
 * taken for those of the next. The clock start fixes the draw, which keeps every outcome
 * repeatable.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "Usage: VORBMIX <dictionary> <original>\r\n"
    "Where <dict>:<orig> is the probability ratio\r\n";

// Writes how many arguments it got and the first of them into "chooser-ran".
constexpr std::string_view kRecordingChooser =
    "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > chooser-ran\n";
// Leaves its record before it exits with 3, so a test can tell a chooser that failed from one that
// never started.
constexpr std::string_view kFailingChooser =
    "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > chooser-ran\nexit 3\n";
// The script's record of a correct call: exactly one argument, the name of the file to make.
constexpr std::string_view kChooserRan = "1|vorbgen.tmp";

// Neighbouring and distant starts, so that an outcome the weights should force is not merely the
// luck of one draw.
constexpr uint32_t kClockStarts[] = {0, 1, 2, 3, 4, 5, 99, 4321, 5'000'000, 8'639'999};

// DOS lines, a NUL, a code 26 and every high byte, over several copy buffers' worth.
std::string WordFileBytes() {
  std::string bytes = ":NOUN\r\ncat\r\n";
  // The length is given because the literal begins with a NUL; without it the string would be
  // built empty.
  bytes += std::string("\0\x1a\r\n", 4);
  // As 7 and 256 share no factor, any 256 steps in a row give every byte value once. The size ends
  // 5 bytes past a multiple of 8192, so the last block of a copy is a partial one.
  for (int i = 0; bytes.size() < 3 * 8192 + 5; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

class PickerRunTest : public ::testing::Test {
 protected:
  // Runs in the picker's own directory at a fixed clock start, so the same weights and start lead
  // to the same choice.
  ProgramRun Pick(std::vector<std::string> arguments, uint32_t clockStart = 0) {
    return picker.Run(std::move(arguments), AtClock(std::to_string(clockStart)));
  }

  void InstallChooser(std::string_view script, std::string_view name = "vorbsift",
                      fs::perms permissions = fs::perms(0755)) {
    picker.dir.Write(name, script);
    // Replaces the whole mode, so a script installed earlier under this name keeps none of its old
    // permissions.
    fs::permissions(picker.dir.File(name), permissions);
  }

  // Removes what a run made, so that the next run starts from the same directory.
  void ClearResults() {
    // Removing a file that does not exist is no error, so this works after either outcome.
    fs::remove(picker.dir.File("chooser-ran"));
    fs::remove(picker.dir.File("vorbgen.tmp"));
  }

  // The directory's entries without the picker itself.
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries = picker.Entries();
    std::erase(entries, "vorbmix-scripted");
    return entries;
  }

  // Must stay declared before dir, which is a reference into it and is bound in the order of
  // declaration.
  ProgramCopy picker{VORBMIX_SCRIPTED};
  const TempDir& dir = picker.dir;
  const std::string wordFile = WordFileBytes();
};

TEST_F(PickerRunTest, TheDictionaryWeightAloneAlwaysRunsTheChooser) {
  InstallChooser(kRecordingChooser);
  dir.Write("vorbgen.dat", wordFile);
  for (const char* d : {"3", "$10"}) {
    for (uint32_t clockStart : kClockStarts) {
      ProgramRun run = Pick({d, "0"}, clockStart);
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.output, "");
      EXPECT_EQ(dir.Read("chooser-ran"), kChooserRan) << d << " at " << clockStart;
      // The script makes no vorbgen.tmp, so finding one would mean that the picker had copied the
      // word file as well.
      EXPECT_FALSE(dir.Exists("vorbgen.tmp")) << d << " at " << clockStart;
      ClearResults();
    }
  }
}

TEST_F(PickerRunTest, WithoutADictionaryWeightTheWordFileIsCopiedByteForByte) {
  InstallChooser(kRecordingChooser);
  dir.Write("vorbgen.dat", wordFile);
  // The second pair has no weight on either side and still copies. A negative first weight, or one
  // that is not wholly a number such as x7 or 7x, counts as no dictionary weight.
  const std::vector<std::vector<std::string>> weightPairs = {
      {"0", "3"}, {"0", "0"}, {"-2", "5"}, {"x7", "7"}, {"7x", "7"}};
  for (const std::vector<std::string>& weights : weightPairs) {
    for (uint32_t clockStart : kClockStarts) {
      ProgramRun run = Pick(weights, clockStart);
      std::string label = weights[0] + " " + weights[1] + " at " + std::to_string(clockStart);
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.output, "");
      // Compared inside EXPECT_TRUE so that a failure does not print both files, some 24 KB of
      // binary data each.
      EXPECT_TRUE(dir.Read("vorbgen.tmp") == wordFile) << label;
      // The full listing also proves that the chooser did not run, as chooser-ran is absent, and
      // that no temporary file stayed behind.
      EXPECT_EQ(Entries(), (std::vector<std::string>{"vorbgen.dat", "vorbgen.tmp", "vorbsift"}))
          << label;
      ClearResults();
    }
  }
}

TEST_F(PickerRunTest, EqualWeightsGiveEachChoiceAboutHalfTheTime) {
  InstallChooser(kRecordingChooser);
  dir.Write("vorbgen.dat", wordFile);
  int chooserRuns = 0, copies = 0;
  for (uint32_t clockStart = 0; clockStart < 200; ++clockStart) {
    ProgramRun run = Pick({"1", "1"}, clockStart);
    EXPECT_EQ(run.exitCode, 0);
    bool ran = dir.Exists("chooser-ran"), copied = dir.Exists("vorbgen.tmp");
    // Exactly one of the two must happen in each run, so the two counts add up to 200.
    EXPECT_NE(ran, copied) << clockStart;
    chooserRuns += ran;
    copies += copied;
    ClearResults();
  }
  // About 100 of each are expected; a floor of 60 allows any split from 60:140 to 140:60. The
  // clock starts are fixed, so the result does not vary between test runs.
  EXPECT_GE(chooserRuns, 60);
  EXPECT_GE(copies, 60);
}

TEST_F(PickerRunTest, OneOrThreeArgumentsShowOnlyTheUsage) {
  InstallChooser(kRecordingChooser);
  dir.Write("vorbgen.dat", wordFile);
  // The last, empty list covers a call without arguments as well.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"3"}, {"3", "0", "1"}, {}}) {
    ProgramRun run = Pick(arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, kUsage) << arguments.size();
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"vorbgen.dat", "vorbsift"}));
  }
}

TEST_F(PickerRunTest, AMissingChooserOrWordFileMakesNoFileAndFails) {
  dir.Write("vorbgen.dat", wordFile);
  ProgramRun run = Pick({"3", "0"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "");
  // The message opens with the name of the program's own file, which is the scripted copy, and
  // ends with the system's reason.
  EXPECT_EQ(run.errors, "vorbmix-scripted: cannot run the chooser " + dir.File("vorbsift") +
                            ": No such file or directory\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"vorbgen.dat"});

  // Now the other way round: the chooser is there but the word file is not, and the weights force
  // a copy. No empty vorbgen.tmp may be left.
  fs::remove(dir.File("vorbgen.dat"));
  InstallChooser(kRecordingChooser);
  run = Pick({"0", "3"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "vorbmix-scripted: cannot copy word file " + dir.File("vorbgen.dat") +
                            ": No such file or directory\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"vorbsift"});
}

// 0 only when the word file was made: the chooser's own code when it failed, 128 plus the
// signal that ended it, 1 with a line on standard error when it could not be started.
TEST_F(PickerRunTest, TheExitCodeIsTheChoosersOutcome) {
  // The ran field tells whether the script got as far as its record, which separates a failed
  // start from a failed run.
  struct Case {
    const char* label;
    std::string_view script;
    fs::perms permissions;
    int exitCode;
    bool ran;
    std::string_view error;
  } const cases[] = {
      {"not executable", kRecordingChooser, fs::perms(0644), 1, false, ": Permission denied\n"},
      {"fails", kFailingChooser, fs::perms(0755), 3, true, ""},
      {"killed", "#!/bin/sh\nprintf '1|%s' \"$1\" > chooser-ran\nkill -TERM $$\n", fs::perms(0755),
       128 + SIGTERM, true, ""},
      {"succeeds", kRecordingChooser, fs::perms(0755), 0, true, ""},
  };
  for (const Case& c : cases) {
    // Each case overwrites the script and its mode, and the weights 3 and 0 then make sure that it
    // is called.
    InstallChooser(c.script, "vorbsift", c.permissions);
    ProgramRun run = Pick({"3", "0"});
    // For the killed script this is 128 + 15 = 143, since SIGTERM is signal 15.
    EXPECT_EQ(run.exitCode, c.exitCode) << c.label;
    EXPECT_EQ(dir.Exists("chooser-ran"), c.ran) << c.label;
    if (c.error.empty()) {
      EXPECT_EQ(run.errors, "") << c.label;
    } else {
      EXPECT_EQ(run.errors, "vorbmix-scripted: cannot run the chooser " + dir.File("vorbsift") +
                                std::string(c.error))
          << c.label;
    }
    ClearResults();
  }
}

// Anyone who can write the current directory could plant a vorbsift there: it never runs,
// in any letter case, whether or not a chooser stands beside the picker.
TEST_F(PickerRunTest, AChooserPlantedInTheCurrentDirectoryNeverRuns) {
  // The script marks the directory it lies in, taken from its own path, so the mark shows up
  // wherever it was started from.
  constexpr std::string_view kPlanted = "#!/bin/sh\ntouch \"$(dirname \"$0\")/planted-ran\"\n";
  // The order matters: once installed, the chooser stays beside the picker for the later rounds,
  // so the rounds without it have to come first.
  for (bool besideThePicker : {false, true}) {
    for (const char* name : {"vorbsift", "VORBSIFT", "VorbSift"}) {
      TempDir current;
      current.Write(name, kPlanted);
      fs::permissions(current.File(name), fs::perms(0755));
      if (besideThePicker) InstallChooser(kRecordingChooser);
      // Calls Run directly because Pick would use the picker's directory as the current one.
      ProgramRun run = picker.Run(
          {"3", "0"}, {.workingDirectory = current.path(), .environment = {"VORBIX_CLOCK=0"}});
      EXPECT_FALSE(current.Exists("planted-ran")) << name;
      EXPECT_EQ(run.exitCode, besideThePicker ? 0 : 1) << name;
      // The genuine chooser writes its record into the current directory, which shows that it runs
      // there although it was found beside the picker.
      EXPECT_EQ(current.Exists("chooser-ran"), besideThePicker) << name;
    }
  }
}

TEST_F(PickerRunTest, TheFilesAreFoundIgnoringCase) {
  InstallChooser(kRecordingChooser, "VorbSift");
  ProgramRun run = Pick({"3", "0"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(dir.Read("chooser-ran"), kChooserRan);

  dir.Write("VORBGEN.DAT", wordFile);
  // An old target in another letter case must be overwritten under its existing name, not joined
  // by a second file.
  dir.Write("Vorbgen.Tmp", "old words\r\n");
  run = Pick({"0", "3"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(dir.Read("Vorbgen.Tmp") == wordFile);
  // The names are in byte order, capitals before small letters, so VorbSift precedes Vorbgen.Tmp.
  // The chooser-ran file is left from the first run, as nothing cleared it.
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"VORBGEN.DAT", "VorbSift", "Vorbgen.Tmp", "chooser-ran"}));
}

}  // namespace
}  // namespace vorbix
