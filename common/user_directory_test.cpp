#include "common/user_directory.h"

#include <gtest/gtest.h>

#include <string>

#include "common/testing/memory_file_system.h"

namespace vorbix {
namespace {

TEST(UserDirectoryTest, TheVariablesNameItAndEmptyValuesCountAsUnset) {
  MemoryFileSystem files;
  files.AddDirectory("/home/u/.local/share/vorbix");
  files.AddDirectory("/xdg/vorbix");
  files.AddDirectory("/own");
  files.Write("/a-file", "not a directory");
  struct Case {
    const char* vorbixHome;
    const char* xdgDataHome;
    const char* home;
    const char* path;
    const char* problem;
  } const cases[] = {
      {nullptr, nullptr, nullptr, "", ""},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/vorbix/", ""},
      {nullptr, nullptr, "/home/u/", "/home/u/.local/share/vorbix/", ""},
      {nullptr, nullptr, "", "", ""},
      {"", "", "", "", ""},
      {nullptr, nullptr, "/home/nobody", "", ""},
      {nullptr, "/xdg", "/home/u", "/xdg/vorbix/", ""},
      {nullptr, "/xdg", nullptr, "/xdg/vorbix/", ""},
      {nullptr, "", "/home/u", "/home/u/.local/share/vorbix/", ""},
      // XDG_DATA_HOME names the place; without a vorbix there, HOME's is not looked at.
      {nullptr, "/nowhere", "/home/u", "", ""},
      {"/own", "/xdg", "/home/u", "/own/", ""},
      {"/own/", nullptr, nullptr, "/own/", ""},
      {"", "/xdg", "/home/u", "/xdg/vorbix/", ""},
      {"", nullptr, "/home/u", "/home/u/.local/share/vorbix/", ""},
      // A VORBIX_HOME that names no directory is said, and no other place stands in.
      {"/nowhere", "/xdg", "/home/u", "", "No such file or directory"},
      {"/a-file", nullptr, "/home/u", "", "Not a directory"},
  };
  for (const Case& c : cases) {
    UserDirectory found = FindUserDirectory({c.vorbixHome, c.xdgDataHome, c.home}, files);
    std::string label = std::string(c.vorbixHome ? c.vorbixHome : "(unset)") + " " +
                        (c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                        (c.home ? c.home : "(unset)");
    EXPECT_EQ(found.path, c.path) << label;
    EXPECT_EQ(found.problem, c.problem) << label;
  }
}

// A file where it is looked for first is the one used, also when it cannot be read: the
// reading then fails with its name, instead of another file standing in unnoticed.
TEST(UserDirectoryTest, TheFirstPlaceThatHoldsTheFileWinsReadableOrNot) {
  enum class Held { kNone, kReadable, kUnreadable };
  struct Case {
    bool userDirectory;
    Held inCurrent, inUser;
    const char* ownCopy;      // DataFilePath
    const char* currentCopy;  // CurrentOrDataFilePath
  } const cases[] = {
      {true, Held::kNone, Held::kReadable, "/user/Vorbgen.Dct", "/user/Vorbgen.Dct"},
      {true, Held::kNone, Held::kUnreadable, "/user/Vorbgen.Dct", "/user/Vorbgen.Dct"},
      {true, Held::kNone, Held::kNone, "/program/Vorbgen.Dct", "/program/Vorbgen.Dct"},
      {true, Held::kUnreadable, Held::kReadable, "/user/Vorbgen.Dct", "Vorbgen.Dct"},
      {true, Held::kReadable, Held::kNone, "/program/Vorbgen.Dct", "Vorbgen.Dct"},
      {false, Held::kNone, Held::kReadable, "/program/Vorbgen.Dct", "Vorbgen.Dct"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files("/current");
    files.Write("/program/vorbgen.dct", "1 program\r\n");
    files.AddDirectory("/user");
    for (auto [held, path] : {std::pair{c.inCurrent, "/current/vorbgen.dct"},
                              std::pair{c.inUser, "/user/vorbgen.dct"}}) {
      if (held == Held::kNone) continue;
      files.Write(path, "1 word\r\n");
      files.SetReadable(path, held == Held::kReadable);
    }
    std::string user = c.userDirectory ? "/user/" : "";
    std::string label = std::to_string(&c - cases);
    std::string own = DataFilePath(files, user, "/program/vorbsift", "Vorbgen.Dct");
    EXPECT_EQ(own, c.ownCopy) << label;
    EXPECT_EQ(CurrentOrDataFilePath(files, user, "/program/vorbsift", "Vorbgen.Dct"), c.currentCopy)
        << label;
  }
}

}  // namespace
}  // namespace vorbix
