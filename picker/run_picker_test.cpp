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

TEST(RunPickerTest, TheChooserIsStartedFromTheCurrentDirectoryByItsSpellingOnDisk) {
  for (const char* onDisk : {"vorbsift", "VorbSift"}) {
    PickerWorld world({"1", "0"});
    world.files = MemoryFileSystem();
    world.files.Write(onDisk, "the chooser");
    EXPECT_EQ(world.Run(), 0);
    EXPECT_EQ(world.processes.starts,
              (std::vector<Start>{{"./" + std::string(onDisk), "vorbgen.tmp"}}));
    EXPECT_EQ(world.console.output, "");
  }
}

TEST(RunPickerTest, TheCopyGoesFromTheWordFileToTheTarget) {
  PickerWorld world({"0", "1"});
  EXPECT_EQ(world.Run(), 0);
  EXPECT_EQ(world.files.Read("vorbgen.tmp"), PickerWorld::kWords);
  EXPECT_EQ(world.console.output, "");
}

TEST(RunPickerTest, NeitherTheChildNorTheCopyChangesTheExitCode) {
  for (int childExit : {3, -1}) {
    PickerWorld world({"1", "0"});
    world.processes.exitCode = childExit;
    EXPECT_EQ(world.Run(), 0) << childExit;
    EXPECT_EQ(world.console.output, "");
  }
  PickerWorld world({"0", "1"});
  world.files = MemoryFileSystem();  // no word file: the copy fails with error 2
  EXPECT_EQ(world.Run(), 0);
  EXPECT_EQ(world.console.output, "");
}

}  // namespace
}  // namespace vorbix
