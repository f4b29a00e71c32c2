#include "common/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
  dir.Write("present", "abc");
  OpenedFile opened = files.OpenForReading(dir.File("PRESENT"));
  ASSERT_TRUE(opened.file);
  char buffer[8];
  EXPECT_EQ(opened.file->Read(buffer, sizeof buffer), 3);
}

}  // namespace
}  // namespace vorbix
