#include "common/data_files.h"

#include <gtest/gtest.h>

#include <string>

#include "common/testing/memory_file_system.h"
#include "common/user_directory.h"

namespace vorbix {
namespace {

constexpr const char* kProgram = "/program/vorbsift";

// How a place holds the file looked for.
enum class Held { kNone, kReadable, kUnreadable, kDirectory };

void Hold(MemoryFileSystem& files, const std::string& path, Held held) {
  if (held == Held::kNone) return;
  if (held == Held::kDirectory) {
    files.AddDirectory(path);
    return;
  }
  files.Write(path, "1 word\r\n");
  files.SetReadable(path, held == Held::kReadable);
}

// A file where it is looked for first is the one used, also when it cannot be read or is no
// file at all: the reading then fails with its name, instead of another file standing in
// unnoticed. The name is asked in another case than the disk holds it.
TEST(DataFilesTest, TheFirstPlaceThatHoldsTheFileWinsReadableOrNot) {
  struct Case {
    bool userDirectory;
    Held inCurrent, inUser;
    const char* fromProgram;  // the word file's and the template file's way
    const char* fromCurrent;  // the dictionary's way
  } const cases[] = {
      {true, Held::kNone, Held::kReadable, "/user/Vorbgen.Dct", "/user/Vorbgen.Dct"},
      {true, Held::kNone, Held::kUnreadable, "/user/Vorbgen.Dct", "/user/Vorbgen.Dct"},
      {true, Held::kNone, Held::kDirectory, "/user/Vorbgen.Dct", "/user/Vorbgen.Dct"},
      {true, Held::kNone, Held::kNone, "/program/Vorbgen.Dct", "/program/Vorbgen.Dct"},
      {true, Held::kUnreadable, Held::kReadable, "/user/Vorbgen.Dct", "Vorbgen.Dct"},
      {true, Held::kDirectory, Held::kReadable, "/user/Vorbgen.Dct", "Vorbgen.Dct"},
      {true, Held::kReadable, Held::kNone, "/program/Vorbgen.Dct", "Vorbgen.Dct"},
      // Without a user directory the current directory's is taken even when it is missing.
      {false, Held::kNone, Held::kReadable, "/program/Vorbgen.Dct", "Vorbgen.Dct"},
      {false, Held::kReadable, Held::kNone, "/program/Vorbgen.Dct", "Vorbgen.Dct"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files("/current");
    files.Write("/program/vorbgen.dct", "1 program\r\n");
    files.AddDirectory("/user");
    Hold(files, "/current/vorbgen.dct", c.inCurrent);
    Hold(files, "/user/vorbgen.dct", c.inUser);
    DataFiles data(files, kProgram, c.userDirectory ? "/user/" : "");
    std::string label = std::to_string(&c - cases);
    EXPECT_EQ(data.FromProgramDirectory("Vorbgen.Dct"), c.fromProgram) << label;
    EXPECT_EQ(data.FromCurrentDirectory("Vorbgen.Dct"), c.fromCurrent) << label;
  }
}

// From the variables to the file: an empty variable counts as unset, and a VORBIX_HOME that
// names no directory leaves the user with none, not with the next one. The current directory
// holds no word file here, so the dictionary's way shows all three places.
TEST(DataFilesTest, TheVariablesChooseTheUserDirectoryThatEveryFileGoesBy) {
  struct Case {
    const char *vorbixHome, *xdgDataHome, *home;
    const char* fromProgram;
    const char* fromCurrent;
    const char* target;  // the chooser's word file "mine.dat"
    const char* picked;  // the picker's vorbgen.tmp
  } const cases[] = {
      {nullptr, nullptr, nullptr, "/program/vorbgen.dat", "vorbgen.dat", "/program/mine.dat",
       "/program/vorbgen.tmp"},
      {"", "", "", "/program/vorbgen.dat", "vorbgen.dat", "/program/mine.dat",
       "/program/vorbgen.tmp"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/vorbix/vorbgen.dat",
       "/home/u/.local/share/vorbix/vorbgen.dat", "/home/u/.local/share/vorbix/mine.dat",
       "/home/u/.local/share/vorbix/vorbgen.tmp"},
      {"", "", "/home/u", "/home/u/.local/share/vorbix/vorbgen.dat",
       "/home/u/.local/share/vorbix/vorbgen.dat", "/home/u/.local/share/vorbix/mine.dat",
       "/home/u/.local/share/vorbix/vorbgen.tmp"},
      {nullptr, "/xdg", "/home/u", "/xdg/vorbix/vorbgen.dat", "/xdg/vorbix/vorbgen.dat",
       "/xdg/vorbix/mine.dat", "/xdg/vorbix/vorbgen.tmp"},
      // A user directory without the file passes the reading on, but takes what is written.
      {"/empty", "/xdg", "/home/u", "/program/vorbgen.dat", "/program/vorbgen.dat",
       "/empty/mine.dat", "/empty/vorbgen.tmp"},
      {"/nowhere", "/xdg", "/home/u", "/program/vorbgen.dat", "vorbgen.dat", "/program/mine.dat",
       "/program/vorbgen.tmp"},
      {nullptr, "/nowhere", "/home/u", "/program/vorbgen.dat", "vorbgen.dat", "/program/mine.dat",
       "/program/vorbgen.tmp"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files("/current");
    for (const char* directory : {"/program", "/home/u/.local/share/vorbix", "/xdg/vorbix"}) {
      files.Write(std::string(directory) + "/vorbgen.dat", ":NOUN\r\n");
    }
    files.AddDirectory("/empty");
    DataFiles data(files, kProgram,
                   FindUserDirectory({c.vorbixHome, c.xdgDataHome, c.home}, files).path);
    std::string label = std::to_string(&c - cases);
    EXPECT_EQ(data.FromProgramDirectory("vorbgen.dat"), c.fromProgram) << label;
    EXPECT_EQ(data.FromCurrentDirectory("vorbgen.dat"), c.fromCurrent) << label;
    EXPECT_EQ(data.ChooserTarget("mine.dat"), c.target) << label;
    EXPECT_EQ(data.PickedWordFile(), c.picked) << label;
  }
}

// A program path without a directory leaves the names as given; a directory in the target's
// name stays below the place the target goes to.
TEST(DataFilesTest, WithoutAKnownDirectoryTheNamesStayAsGiven) {
  MemoryFileSystem files;
  DataFiles data(files, "vorbsift");
  EXPECT_EQ(data.FromProgramDirectory("vorbgen.dat"), "vorbgen.dat");
  EXPECT_EQ(data.ChooserTarget("sub/mine.dat"), "sub/mine.dat");
  EXPECT_EQ(DataFiles(files, kProgram).ChooserTarget("sub/mine.dat"), "/program/sub/mine.dat");
}

// Only the chooser beside the picker's own file is started, spelled as the disk holds it;
// only "/" ends the picker's directory, and without one its place is not known.
TEST(DataFilesTest, TheChooserIsBesideThePicker) {
  struct Case {
    const char* picker;
    const char* path;
    bool placeKnown;
  } const cases[] = {
      {"/opt/vorbix/vorbmix", "/opt/vorbix/VorbSift", true},
      {"/opt/vorbix\\vorbmix", "/opt/vorbsift", true},
      {"/vorbmix", "/vorbsift", true},
      {"vorbmix", "vorbsift", false},
      {"bin/vorbmix", "bin/vorbsift", false},
      {"", "vorbsift", false},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files("/current");
    files.Write("/opt/vorbix/VorbSift", "the chooser");
    files.Write("/current/vorbsift", "planted");
    files.Write("/current/bin/vorbsift", "planted");
    ChooserProgram chooser = DataFiles(files, c.picker, "/current/").Chooser();
    EXPECT_EQ(chooser.path, c.path) << c.picker;
    EXPECT_EQ(chooser.placeKnown, c.placeKnown) << c.picker;
  }
}

}  // namespace
}  // namespace vorbix
