/*
 * Checks that the memory file system can stand in for the disk, and that its injected failures
 * come out where callers meet them. The first test builds one tree twice and compares the answers
 * name by name; the others work in memory only. They set the tree up with exactly spelled names
 * and then ask with a different case, so the matching is exercised along the way.
 */
#include "common/testing/memory_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "common/posix_file_system.h"
#include "common/runtime_error.h"
#include "common/testing/temp_dir.h"

namespace vorbix {
namespace {

// What a file system answers about one name, with the directory it stands in taken off.
struct Answers {
  std::string resolved;
  bool readable, exists, creatable;
  int openError;
  bool operator==(const Answers&) const = default;
  friend void PrintTo(const Answers& a, std::ostream* out) {
    *out << '"' << a.resolved << "\" readable " << a.readable << " exists " << a.exists
         << " creatable " << a.creatable << " open error " << a.openError;
  }
};

Answers AskAbout(FileSystem& files, const std::string& root, const std::string& name) {
  // Both trees are asked through the same interface, and `root` is cut off the resolved name
  // because the two stand in different directories. This relies on resolving leaving the length of
  // the root unchanged.
  std::string resolved = files.Resolve(root + name);
  OpenedFile opened = files.OpenForReading(root + name);
  return {resolved.substr(root.size()), files.IsReadableFile(root + name),
          files.FileExists(root + name), files.CanCreateFile(root + name), opened.error};
}

// The same tree on the disk and in memory: every name gets the same answers from both.
TEST(MemoryFileSystemTest, NamesAreFoundAsOnTheDisk) {
  TempDir dir;
  MemoryFileSystem memory;
  // Two of the names differ only in case. "Vorbgen.Dat" fits neither exactly, so the first in byte
  // order is expected, "VORBGEN.dat", as 'V' sorts before 'v'; "vorbgen.DAT" exists as spelled and
  // is taken directly.
  const char* files[] = {"Sub/Words.dat", "vorbgen.DAT", "VORBGEN.dat", "a\\b", "ro", "Dir/x"};
  for (const char* name : files) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
    dir.Write(name, "x");
    memory.Write("/d/" + std::string(name), "x");
  }
  chmod(dir.File("ro").c_str(), 0444);
  if (geteuid() != 0) memory.SetWritable("/d/ro", false);  // root writes read-only files
  const char* names[] = {"SUB/WORDS.DAT", "sub/words.dat", "SUB/NEW.DAT", "Vorbgen.Dat",
                         "vorbgen.DAT",   "A\\B",          "ro",          "dir",
                         "missing",       "no/such/x.dat", "ro/x",        ""};
  for (const char* name : names) {
    Answers onDisk = AskAbout(*std::make_unique<PosixFileSystem>(), dir.path() + "/", name);
    EXPECT_EQ(AskAbout(memory, "/d/", name), onDisk) << name;
  }
}

TEST(MemoryFileSystemTest, RelativeNamesGoFromTheCurrentDirectory) {
  MemoryFileSystem files("/work");
  files.Write("Words.Dat", "w");
  EXPECT_TRUE(files.Exists("/work/Words.Dat"));
  EXPECT_EQ(files.Resolve("WORDS.DAT"), "Words.Dat");
  // Directory names are matched by case too, not just the last part.
  EXPECT_EQ(files.Resolve("/WORK/words.dat"), "/work/Words.Dat");
  // Only direct entries are listed: neither the file below "work" nor the root itself shows up.
  EXPECT_EQ(files.Entries("/"), (std::vector<std::string>{"work"}));
}

TEST(MemoryFileSystemTest, AFailedWriteOrRenameLeavesTheTargetAsItWas) {
  for (bool write : {true, false}) {
    MemoryFileSystem files;
    files.Write("Old.dat", "old");
    (write ? files.writeFails : files.renameFails) = true;
    // Setting up still works with the failure switched on, since only replacements look at these
    // flags.
    files.Write("from", "new");
    EXPECT_EQ(files.ReplaceFile("old.dat", "new").error, kErrorAccessDenied);
    EXPECT_EQ(files.CopyFile("from", "old.dat").error, kErrorAccessDenied);
    EXPECT_EQ(files.Read("Old.dat"), "old");
    // A second entry spelled "old.dat" would show here if the failed calls had created one.
    EXPECT_EQ(files.Entries("."), (std::vector<std::string>{"Old.dat", "from"}));
    EXPECT_EQ(files.replacements, 0);
  }
}

// Like on the disk, a replacement needs a target this program may read and write, in a
// directory that takes a new file.
TEST(MemoryFileSystemTest, ReplacingNeedsAWritableTargetAndDirectory) {
  MemoryFileSystem files;
  files.Write("Target.DAT", "old");
  EXPECT_TRUE(files.ReplaceFile("target.dat", "new").ok());
  EXPECT_EQ(files.Read("Target.DAT"), "new");
  files.SetWritable("Target.DAT", false);
  EXPECT_EQ(files.ReplaceFile("target.dat", "newer").error, kErrorAccessDenied);
  EXPECT_EQ(files.Read("Target.DAT"), "new");
  // The parent is missing here, hence the path error and not the access error of the other
  // refusals.
  EXPECT_EQ(files.ReplaceFile("missing/x.dat", "x").error, kErrorPathNotFound);
  files.AddDirectory("locked");
  files.SetWritable("locked", false);
  EXPECT_FALSE(files.CanCreateFile("locked/x.dat"));
  EXPECT_EQ(files.ReplaceFile("locked/x.dat", "x").error, kErrorAccessDenied);
  // Refused because the target is a directory; its own parent does take new files.
  EXPECT_EQ(files.ReplaceFile("locked", "x").error, kErrorAccessDenied);
  EXPECT_EQ(files.Entries("locked"), std::vector<std::string>{});
}

TEST(MemoryFileSystemTest, OpensAndReadsFailWhereAskedTo) {
  MemoryFileSystem files;
  files.Write("Words.dat", "abcdef");
  // Recorded under the stored spelling, yet it must also strike when the file is opened under
  // another one.
  files.FailOpen("Words.dat", kErrorOutOfMemory);
  EXPECT_EQ(files.OpenForReading("WORDS.DAT").error, kErrorOutOfMemory);
  EXPECT_EQ(files.CopyFile("words.dat", "copy").error, kErrorOutOfMemory);

  files.Write("Other", "abcdef");
  // Both limits are set before the opening because the reader takes its copies then.
  files.readFailsAfter = 4;
  files.readPiece = 3;
  OpenedFile opened = files.OpenForReading("other");
  char buffer[8];
  // Six bytes in pieces of 3 with a failure after 4: the first read gives 3, the second is cut to
  // the 1 byte left before the failure, and the third fails.
  EXPECT_EQ(opened.file->Read(buffer, sizeof buffer), 3);
  EXPECT_EQ(opened.file->Read(buffer, sizeof buffer), 1);
  EXPECT_EQ(opened.file->Read(buffer, sizeof buffer), -1);
  EXPECT_EQ(files.CopyFile("other", "copy").error, kErrorAccessDenied);
  // The read broke off after four bytes, and no partial copy may be left behind.
  EXPECT_FALSE(files.Exists("copy"));
}

}  // namespace
}  // namespace vorbix
