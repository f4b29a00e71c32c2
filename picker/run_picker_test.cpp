#include "picker/run_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/testing/platform_test_world.h"

namespace vorbix {
namespace {

constexpr std::string_view kUsage =
    "Usage: VORBMIX <dictionary> <original>\r\n"
    "Where <dict>:<orig> is the probability ratio\r\n";

using Start = FakeProcessRunner::Start;

struct PickerWorld : PlatformTestWorld {
  explicit PickerWorld(std::vector<std::string> arguments, uint32_t clockStart = 0)
      : PlatformTestWorld("/opt/vorbix/vorbmix", std::move(arguments), clockStart) {
    // Run in its own directory, the layout the picker was made for.
    files = MemoryFileSystem("/opt/vorbix");
    files.Write("vorbgen.dat", kWords);
    files.Write("vorbsift", "the chooser");
  }
  int Run() { return RunPicker(platform); }
  // Whether the word file was copied to the generator's input.
  bool Copied() const { return files.Exists("vorbgen.tmp"); }

  static constexpr std::string_view kWords = ":NOUN\r\ndog\r\n";
};

TEST(RunPickerTest, WithoutExactlyTwoArgumentsOnlyTheUsageIsShown) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"3"}, {"3", "0", "1"}}) {
    PickerWorld world(arguments);
    EXPECT_EQ(world.Run(), 0);
    EXPECT_EQ(world.console.output, kUsage) << arguments.size();
    EXPECT_TRUE(world.processes.starts.empty());
    EXPECT_FALSE(world.Copied());
  }
}

// How many of the runs with clock starts 0 to 199 chose the chooser.
int ChooserRunsOf200(const std::string& d, const std::string& o) {
  int chooserRuns = 0;
  for (uint32_t clockStart = 0; clockStart < 200; ++clockStart) {
    PickerWorld world({d, o}, clockStart);
    EXPECT_EQ(world.Run(), 0);
    std::size_t starts = world.processes.starts.size(), copies = world.Copied() ? 1 : 0;
    EXPECT_EQ(starts + copies, 1u) << d << " " << o << " at " << clockStart;
    chooserRuns += static_cast<int>(starts);
  }
  return chooserRuns;
}

TEST(RunPickerTest, TheWeightsSetTheOddsOfRunningTheChooser) {
  struct Case {
    const char *d, *o;
    int fewest, most;  // chooser runs of 200
  } cases[] = {
      {"3", "0", 200, 200},
      {"$10", "0", 200, 200},
      {"0", "3", 0, 0},
      {"0", "0", 0, 0},
      {"-2", "5", 0, 0},
      {"x7", "0", 0, 0},
      {"7x", "0", 0, 0},
      {"1", "1", 60, 140},
      {"1", "3", 20, 80},
      {"0", "32767", 0, 0},
      {"32767", "0", 200, 200},
      // Beyond a sum of 32767 the draw takes the sum's low 16 bits and reads values above
      // 32767 as negative.
      {"0", "65535", 60, 140},
      {"40000", "0", 200, 200},
      {"65536", "0", 200, 200},
      {"0", "65536", 0, 0},
  };
  for (const Case& c : cases) {
    int runs = ChooserRunsOf200(c.d, c.o);
    EXPECT_GE(runs, c.fewest) << c.d << " " << c.o;
    EXPECT_LE(runs, c.most) << c.d << " " << c.o;
  }
}

// Only the chooser beside the picker's own file runs: one in the current directory, where
// anyone who can write there could have planted it, never does.
TEST(RunPickerTest, TheChooserIsTheOneBesideThePickerBySpellingOnDisk) {
  for (const char* onDisk : {"vorbsift", "VorbSift"}) {
    PickerWorld world({"1", "0"});
    world.files = MemoryFileSystem();
    world.files.Write("/opt/vorbix/" + std::string(onDisk), "the chooser");
    world.files.Write("vorbsift", "planted in the current directory");
    EXPECT_EQ(world.Run(), 0);
    EXPECT_EQ(world.processes.starts,
              (std::vector<Start>{{"/opt/vorbix/" + std::string(onDisk), "vorbgen.tmp"}}));
    EXPECT_EQ(world.console.output, "");
  }
}

TEST(RunPickerTest, TheCopyGoesFromTheWordFileToTheTarget) {
  PickerWorld world({"0", "1"});
  EXPECT_EQ(world.Run(), 0);
  EXPECT_EQ(world.files.Read("vorbgen.tmp"), PickerWorld::kWords);
  EXPECT_EQ(world.console.output, "");
}

// Run from another directory, the copy still goes where the chooser writes and the
// generator reads: beside the programs.
TEST(RunPickerTest, TheCopyGoesBesideThePickerWhereverItIsRun) {
  PickerWorld world({"0", "1"});
  world.files = MemoryFileSystem("/home/u");
  world.files.Write("/home/u/vorbgen.dat", PickerWorld::kWords);
  world.files.AddDirectory("/opt/vorbix");
  EXPECT_EQ(world.Run(), 0);
  EXPECT_EQ(world.files.Read("/opt/vorbix/vorbgen.tmp"), PickerWorld::kWords);
  EXPECT_FALSE(world.files.Exists("/home/u/vorbgen.tmp"));
}

// 0 only when the next word file was made; every failure says why on standard error.
TEST(RunPickerTest, TheExitCodeTellsWhetherTheWordFileWasMade) {
  struct Case {
    const char* label;
    ChildEnd end;
    int exitCode;
    const char* error;
  } cases[] = {
      {"done", {true, 0, 0, {}}, 0, ""},
      {"failed", {true, 3, 0, {}}, 3, ""},
      {"killed", {true, 0, 15, {}}, 143, ""},
      {"not started",
       {false, 0, 0, "Permission denied"},
       1,
       "vorbmix: cannot run the chooser /opt/vorbix/vorbsift: Permission denied\n"},
  };
  for (const Case& c : cases) {
    PickerWorld world({"1", "0"});
    world.processes.end = c.end;
    EXPECT_EQ(world.Run(), c.exitCode) << c.label;
    EXPECT_EQ(world.console.output, "") << c.label;
    EXPECT_EQ(world.console.errors, c.error) << c.label;
  }

  PickerWorld noWordFile({"0", "1"});
  noWordFile.files = MemoryFileSystem();
  EXPECT_EQ(noWordFile.Run(), 1);
  EXPECT_TRUE(noWordFile.console.errors.starts_with("vorbmix: cannot copy word file "))
      << noWordFile.console.errors;
  EXPECT_FALSE(noWordFile.Copied());

  PickerWorld writeFails({"0", "1"});
  writeFails.files.writeFails = true;
  EXPECT_EQ(writeFails.Run(), 1);
  EXPECT_EQ(writeFails.console.errors, "vorbmix: cannot write word file /opt/vorbix/vorbgen.tmp: " +
                                           std::string(MemoryFileSystem::kWriteFailure) + "\n");
  EXPECT_FALSE(writeFails.Copied());
}

}  // namespace
}  // namespace vorbix
