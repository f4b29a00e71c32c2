/*
 * Runs one table of variable settings through FindUserDirectory over an in-memory file system and
 * compares both the path and the problem. The directories and the plain file are set up once and
 * shared by the rows, so what differs from row to row is the three variables alone.
 */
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
  // A name that exists but is a plain file has a reason of its own, different from that of a
  // missing name.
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
    // A std::string cannot be made from null, so the label puts a word in place of an unset
    // variable; an empty value shows as nothing between the blanks.
    std::string label = std::string(c.vorbixHome ? c.vorbixHome : "(unset)") + " " +
                        (c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                        (c.home ? c.home : "(unset)");
    EXPECT_EQ(found.path, c.path) << label;
    // Comparing the problem too tells a bad VORBIX_HOME from having no user directory, since both
    // leave the path empty.
    EXPECT_EQ(found.problem, c.problem) << label;
  }
}

}  // namespace
}  // namespace vorbix
