#include "common/posix_file_system.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "common/testing/temp_dir.h"

namespace vorbix {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  TempDir dir;
  PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, NamesAreFoundIgnoringCaseInEveryComponent) {
  std::filesystem::create_directory(dir.File("Sub"));
  dir.Write("Sub/Words.dat", "x");
  EXPECT_EQ(files.Resolve(dir.File("SUB/WORDS.DAT")), dir.File("Sub/Words.dat"));
  EXPECT_EQ(files.Resolve(dir.File("sub/words.dat")), dir.File("Sub/Words.dat"));
  // A name that matches nothing keeps its spelling after the parts that did match.
  EXPECT_EQ(files.Resolve(dir.File("SUB/NEW.DAT")), dir.File("Sub/NEW.DAT"));
  EXPECT_TRUE(files.IsReadableFile(dir.File("SUB/WORDS.DAT")));
}

TEST_F(PosixFileSystemTest, TheFirstMatchInByteOrderWins) {
  dir.Write("vorbgen.DAT", "lower");
  dir.Write("VORBGEN.dat", "upper");
  EXPECT_EQ(files.Resolve(dir.File("Vorbgen.Dat")), dir.File("VORBGEN.dat"));
  EXPECT_EQ(files.Resolve(dir.File("vorbgen.DAT")), dir.File("vorbgen.DAT"));  // as spelled
}

TEST_F(PosixFileSystemTest, ABackslashIsAnOrdinaryCharacter) {
  dir.Write("a\\b", "x");
  EXPECT_TRUE(files.IsReadableFile(dir.File("A\\B")));
}

TEST_F(PosixFileSystemTest, FileExistsMeansReadAndWrite) {
  dir.Write("rw", "x");
  dir.Write("ro", "x");
  chmod(dir.File("ro").c_str(), 0444);
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_TRUE(files.FileExists(dir.File("RW")));
  EXPECT_FALSE(files.FileExists(dir.File("folder")));
  EXPECT_FALSE(files.FileExists(dir.File("missing")));
  EXPECT_FALSE(files.IsReadableFile(dir.File("folder")));
  if (geteuid() != 0) {  // root opens read-only files for writing all the same
    EXPECT_FALSE(files.FileExists(dir.File("ro")));
  }
  EXPECT_TRUE(files.IsReadableFile(dir.File("ro")));
}

TEST_F(PosixFileSystemTest, CanCreateFileLeavesNothingBehind) {
  EXPECT_TRUE(files.CanCreateFile(dir.File("new.dat")));
  EXPECT_FALSE(dir.Exists("new.dat"));
  EXPECT_FALSE(files.CanCreateFile(dir.File("no/such/dir/new.dat")));
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_FALSE(files.CanCreateFile(dir.File("FOLDER")));
  EXPECT_TRUE(dir.Exists("folder"));
}

TEST_F(PosixFileSystemTest, ReplaceFileTakesTheExistingSpellingAndLeavesNoTemporary) {
  dir.Write("Target.DAT", "old");
  EXPECT_EQ(files.ReplaceFile(dir.File("target.dat"), "new\r\n"), 0);
  EXPECT_EQ(dir.Read("Target.DAT"), "new\r\n");
  EXPECT_FALSE(dir.Exists("target.dat"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(files.ReplaceFile(dir.File("missing/x.dat"), "x"), kErrorPathNotFound);
}

// The names in the directory other than the given ones.
std::vector<std::string> OthersThan(const TempDir& dir, std::vector<std::string> known) {
  std::vector<std::string> others;
  for (const std::string& entry : dir.Entries()) {
    if (std::find(known.begin(), known.end(), entry) == known.end()) others.push_back(entry);
  }
  return others;
}

TEST_F(PosixFileSystemTest, APreparedReplacementNeverTouchesTheTargetUntilItsRename) {
  ASSERT_EQ(files.PrepareReplacement(dir.File("new.dat")), ReplacementCheck::kReady);
  EXPECT_FALSE(dir.Exists("new.dat"));
  std::vector<std::string> kept = OthersThan(dir, {});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].starts_with("new.dat.new-" + std::to_string(getpid()) + "-")) << kept[0];
  EXPECT_EQ(files.ReplaceFile(dir.File("new.dat"), "words"), 0);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.dat"});
  EXPECT_EQ(dir.Read("new.dat"), "words");

  // A prepared file that no write takes goes with the file system.
  {
    PosixFileSystem other;
    ASSERT_EQ(other.PrepareReplacement(dir.File("new.dat")), ReplacementCheck::kReady);
    EXPECT_EQ(dir.Entries().size(), 2u);
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.dat"});
}

TEST_F(PosixFileSystemTest, APreparedReplacementIsRefusedWhereTheWriteWouldFail) {
  std::string longName(NAME_MAX - 2, 'n');  // fits, but its temporary name does not
  EXPECT_EQ(files.PrepareReplacement(dir.File(longName)), ReplacementCheck::kRefused);
  EXPECT_EQ(files.PrepareReplacement(dir.File("no/such/dir/x")), ReplacementCheck::kRefused);
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_EQ(files.PrepareReplacement(dir.File("folder")), ReplacementCheck::kRefused);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"folder"});
}

TEST_F(PosixFileSystemTest, TemporaryFilesOfEndedRunsAreRemovedByTheNext) {
  // Process ids above the system's limit belong to no process; this one's own file stays.
  std::string own = "t.dat.new-" + std::to_string(getpid()) + "-7";
  for (const char* name : {"t.dat.new-999999999-0", "other.dat.new-999999999-0", "t.dat.old"}) {
    dir.Write(name, "x");
  }
  dir.Write(own, "x");
  ASSERT_EQ(files.PrepareReplacement(dir.File("t.dat")), ReplacementCheck::kReady);
  EXPECT_EQ(files.ReplaceFile(dir.File("t.dat"), "new"), 0);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"other.dat.new-999999999-0", "t.dat",
                                                     "t.dat.new-" + std::to_string(getpid()) + "-7",
                                                     "t.dat.old"}));
}

TEST_F(PosixFileSystemTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
  dir.Write("kept.dat", "old");
  std::string path = dir.File("kept.dat");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  // Only root can give a file to someone else; anyone can keep its mode.
  uid_t owner = geteuid() == 0 ? 65534 : geteuid();
  gid_t group = geteuid() == 0 ? 65534 : getegid();
  ASSERT_EQ(chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(files.PrepareReplacement(path), ReplacementCheck::kReady);
  EXPECT_EQ(files.ReplaceFile(path, "new"), 0);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Read("kept.dat"), "new");
}

TEST_F(PosixFileSystemTest, CopyFileIsByteForByte) {
  std::string bytes("a\r\n\0\xff\x1a z", 8);
  dir.Write("from", bytes);
  EXPECT_EQ(files.CopyFile(dir.File("FROM"), dir.File("to")), 0);
  EXPECT_EQ(dir.Read("to"), bytes);
  EXPECT_EQ(files.CopyFile(dir.File("absent"), dir.File("other")), kErrorFileNotFound);
  EXPECT_FALSE(dir.Exists("other"));
}

TEST_F(PosixFileSystemTest, OpenForReadingReportsRuntimeErrorNumbers) {
  EXPECT_EQ(files.OpenForReading(dir.File("absent")).error, kErrorFileNotFound);
  EXPECT_EQ(files.OpenForReading(dir.File("no/such/file")).error, kErrorPathNotFound);
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_EQ(files.OpenForReading(dir.File("folder")).error, kErrorAccessDenied);
  // Neither a pipe without a writer nor a device is opened, and neither blocks.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  for (const std::string& odd : {dir.File("fifo"), std::string("/dev/zero")}) {
    EXPECT_EQ(files.OpenForReading(odd).error, kErrorAccessDenied) << odd;
    EXPECT_FALSE(files.IsReadableFile(odd)) << odd;
    EXPECT_FALSE(files.FileExists(odd)) << odd;
    EXPECT_EQ(files.CopyFile(odd, dir.File("copy")), kErrorAccessDenied) << odd;
  }
  EXPECT_FALSE(dir.Exists("copy"));
  dir.Write("present", "abc");
  OpenedFile opened = files.OpenForReading(dir.File("PRESENT"));
  ASSERT_TRUE(opened.file);
  char buffer[8];
  EXPECT_EQ(opened.file->Read(buffer, sizeof buffer), 3);
}

}  // namespace
}  // namespace vorbix
