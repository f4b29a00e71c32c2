/*
 * Runs a PosixFileSystem against real files in a temporary directory and compares both its answers
 * and what is then left on disk. The fixture supplies the directory and a file system with default
 * settings; tests that depend on how a new file is made build their own, once with unnamed files
 * and once without, and hold both to the same expectations. Files are often made under one
 * spelling and asked for under another. Tests of permissions and ownership look at the effective
 * user first, because root passes checks that stop anyone else.
 */
#include "common/posix_file_system.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "common/testing/temp_dir.h"

namespace vorbix {
namespace {

// GoogleTest builds a new fixture for each test, so nothing made in one directory object is
// carried into the next test and entries can be counted exactly.
class PosixFileSystemTest : public ::testing::Test {
 protected:
  TempDir dir;
  PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, NamesAreFoundIgnoringCaseInEveryComponent) {
  std::filesystem::create_directory(dir.File("Sub"));
  dir.Write("Sub/Words.dat", "x");
  // Both components are in the wrong case, so the directory has to be matched before the file
  // inside it can be found.
  EXPECT_EQ(files.Resolve(dir.File("SUB/WORDS.DAT")), dir.File("Sub/Words.dat"));
  EXPECT_EQ(files.Resolve(dir.File("sub/words.dat")), dir.File("Sub/Words.dat"));
  // A name that matches nothing keeps its spelling after the parts that did match.
  EXPECT_EQ(files.Resolve(dir.File("SUB/NEW.DAT")), dir.File("Sub/NEW.DAT"));
  EXPECT_TRUE(files.IsReadableFile(dir.File("SUB/WORDS.DAT")));
}

TEST_F(PosixFileSystemTest, TheFirstMatchInByteOrderWins) {
  dir.Write("vorbgen.DAT", "lower");
  dir.Write("VORBGEN.dat", "upper");
  // The requested spelling equals neither name, so byte order decides: 'V' is 0x56 and 'v' is
  // 0x76. The test needs a case-sensitive file system, since otherwise both writes would go to one
  // file.
  EXPECT_EQ(files.Resolve(dir.File("Vorbgen.Dat")), dir.File("VORBGEN.dat"));
  EXPECT_EQ(files.Resolve(dir.File("vorbgen.DAT")), dir.File("vorbgen.DAT"));  // as spelled
}

TEST_F(PosixFileSystemTest, ABackslashIsAnOrdinaryCharacter) {
  // Only a slash separates components on POSIX, so this is a single file whose name has three
  // characters.
  dir.Write("a\\b", "x");
  EXPECT_TRUE(files.IsReadableFile(dir.File("A\\B")));
}

TEST_F(PosixFileSystemTest, FileExistsMeansReadAndWrite) {
  dir.Write("rw", "x");
  dir.Write("ro", "x");
  // Mode 0444 takes the write permission even from the owner, which leaves a file that can be read
  // but does not count as existing here.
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
  // The other spelling leads to the existing directory, so the probe must neither report success
  // nor remove what it found.
  EXPECT_FALSE(files.CanCreateFile(dir.File("FOLDER")));
  EXPECT_TRUE(dir.Exists("folder"));
}

TEST_F(PosixFileSystemTest, ReplaceFileTakesTheExistingSpellingAndLeavesNoTemporary) {
  dir.Write("Target.DAT", "old");
  EXPECT_TRUE(files.ReplaceFile(dir.File("target.dat"), "new\r\n").ok());
  EXPECT_EQ(dir.Read("Target.DAT"), "new\r\n");
  EXPECT_FALSE(dir.Exists("target.dat"));
  // Counting the entries catches a leftover temporary whatever its name is.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  // The parent directory is what is missing, so the number is the one for a path, while the reason
  // is the system's general text for ENOENT.
  FileOutcome missing = files.ReplaceFile(dir.File("missing/x.dat"), "x");
  EXPECT_EQ(missing.error, kErrorPathNotFound);
  EXPECT_EQ(missing.reason, "No such file or directory");
}

// The new file has no name until it is complete; where the file system cannot make one
// without a name, it has a fresh hidden name of its own. Either way a replacement that is
// dropped leaves nothing, and one that is committed leaves only the target.
TEST_F(PosixFileSystemTest, APreparedReplacementNeverTouchesTheTargetUntilItsCommit) {
  for (bool unnamed : {true, false}) {
    // Hides the fixture's member of the same name, so that this round's setting decides how the
    // new file is made.
    PosixFileSystem files(unnamed);
    {
      // The inner block ends this object's life before any commit, with half of the content
      // already written.
      PreparedReplacement dropped = files.PrepareReplacement(dir.File("new.dat"));
      ASSERT_EQ(dropped.check, ReplacementCheck::kReady);
      ASSERT_TRUE(dropped.file->Write("half").ok());
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{}) << unnamed;
    PreparedReplacement prepared = files.PrepareReplacement(dir.File("new.dat"));
    ASSERT_TRUE(prepared.file);
    // Listed between preparation and commit, the only time at which a temporary could be seen.
    std::vector<std::string> during = dir.Entries();
    if (unnamed) {
      EXPECT_EQ(during, std::vector<std::string>{});
    } else {
      ASSERT_EQ(during.size(), 1u);
      EXPECT_TRUE(during[0].starts_with(".vorbix-new-")) << during[0];
    }
    EXPECT_TRUE(prepared.file->Write("words").ok());
    EXPECT_TRUE(prepared.file->Commit().ok());
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.dat"}) << unnamed;
    EXPECT_EQ(dir.Read("new.dat"), "words");
    // Destroying the object after its commit must not take the target away, although destroying an
    // uncommitted one discards its file.
    prepared.file.reset();
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.dat"}) << unnamed;
    // The second round again expects an empty directory at its start.
    std::filesystem::remove(dir.File("new.dat"));
  }
}

TEST_F(PosixFileSystemTest, APreparedReplacementIsRefusedWhereTheWriteWouldFailAndSaysWhy) {
  std::filesystem::create_directory(dir.File("folder"));
  const struct {
    std::string name;
    const char* reason;
  } cases[] = {
      {std::string(NAME_MAX + 1, 'n'), "File name too long"},
      {"no/such/dir/x", "No such file or directory"},
      {"folder", "Is a directory"},
  };
  for (const auto& c : cases) {
    PreparedReplacement prepared = files.PrepareReplacement(dir.File(c.name));
    EXPECT_EQ(prepared.check, ReplacementCheck::kRefused) << c.reason;
    EXPECT_EQ(prepared.problem.reason, c.reason);
  }
  // The longest name a directory holds is still a target.
  EXPECT_TRUE(files.ReplaceFile(dir.File(std::string(NAME_MAX, 'n')), "x").ok());
  // The two entries are the folder and the file with the longest name; the refused cases added
  // none. A temporary named by adding characters to that target would itself have been too long.
  EXPECT_EQ(dir.Entries().size(), 2u);
}

// Files that look like another run's temporaries are the user's: a run removes only what it
// made itself.
TEST_F(PosixFileSystemTest, NoReplacementRemovesAFileItDidNotMake) {
  // Three names begin with the target's name and one with the prefix of the hidden temporaries, so
  // a clean-up that went by name patterns would hit them.
  const char* others[] = {"t.dat.new-999999999-0", "t.dat.new-2024-01-15",
                          "t.dat.new-77777-notes.txt", ".vorbix-new-aaaaaaaaaaaa"};
  for (const char* name : others) dir.Write(name, "x");
  for (bool unnamed : {true, false}) {
    PosixFileSystem files(unnamed);
    EXPECT_TRUE(files.ReplaceFile(dir.File("t.dat"), "new").ok());
    EXPECT_TRUE(files.CanCreateFile(dir.File("other.dat")));
    for (const char* name : others) EXPECT_EQ(dir.Read(name), "x") << name;
    // The four bystanders and t.dat make five. The second round replaces t.dat instead of adding
    // it, so the count holds in both.
    EXPECT_EQ(dir.Entries().size(), std::size(others) + 1);
  }
}

// Runs a check as a user who is not root (root's writes keep the set-id bits that anyone
// else's clear): as the user nobody when the tests run as root.
template <typename Check>
void AsAPlainUser(const TempDir& dir, Check check) {
  // The statement runs in a child process, so giving up root there leaves the test process as it
  // was, while changes to the directory remain visible to it.
  EXPECT_EXIT(
      {
        if (geteuid() == 0) {
          // The order matters: the directory is handed over and the group changed while the
          // process is still root, because after setuid it may do neither.
          if (chown(dir.path().c_str(), 65534, 65534) != 0 || setgid(65534) != 0 ||
              setuid(65534) != 0) {
            // Code 3 tells a failed set-up apart from a check that returned false, which gives 1.
            _exit(3);
          }
        }
        _exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PosixFileSystemTest, AReplacedFileKeepsItsSetGroupIdBit) {
  for (bool unnamed : {true, false}) {
    AsAPlainUser(dir, [this, unnamed] {
      std::string path = dir.File("tool");
      dir.Write("tool", "old");
      // Set after the content is written, because a plain user's write can clear the set-group-id
      // bit. In the second round the file already exists and is overwritten first.
      if (chmod(path.c_str(), 02750) != 0) return false;
      PosixFileSystem files(unnamed);
      if (!files.ReplaceFile(path, "new").ok()) return false;
      struct stat info {};
      // The mask 07777 drops the file type and keeps the permissions together with the set-id and
      // sticky bits.
      return stat(path.c_str(), &info) == 0 && (info.st_mode & 07777) == 02750 &&
             dir.Read("tool") == "new";
    });
  }
}

TEST_F(PosixFileSystemTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
  // Only root can give a file to someone else; anyone can keep its mode. The group alone
  // differs in the second case.
  struct Case {
    uid_t owner;
    gid_t group;
    mode_t mode;
  };
  // 01604 has the sticky bit and lets others read while the group may not, a mix that a newly
  // created file does not get by default, so a match means the mode was carried over.
  std::vector<Case> cases = {{geteuid(), getegid(), 0640}, {geteuid(), getegid(), 01604}};
  if (geteuid() == 0) {
    cases.push_back({65534, 65534, 0640});
    cases.push_back({0, 65534, 0660});
  }
  for (bool unnamed : {true, false}) {
    for (const Case& c : cases) {
      PosixFileSystem files(unnamed);
      dir.Write("kept.dat", "old");
      std::string path = dir.File("kept.dat");
      ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
      ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
      PreparedReplacement prepared = files.PrepareReplacement(path);
      ASSERT_EQ(prepared.check, ReplacementCheck::kReady);
      ASSERT_TRUE(prepared.file->Write("new").ok());
      ASSERT_TRUE(prepared.file->Commit().ok());
      struct stat info {};
      ASSERT_EQ(stat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, c.owner);
      EXPECT_EQ(info.st_gid, c.group);
      EXPECT_EQ(info.st_mode & 07777, c.mode) << std::oct << c.mode;
      EXPECT_EQ(dir.Read("kept.dat"), "new");
      EXPECT_EQ(dir.Entries(), std::vector<std::string>{"kept.dat"});
      // Without this the next case would start from a file with the previous owner and mode.
      std::filesystem::remove(path);
    }
  }
}

// A file that is not the user's to give away stays as it is, refused before any work.
TEST_F(PosixFileSystemTest, AFileWhoseOwnerCannotBeKeptIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
  dir.Write("theirs.dat", "old");
  std::string path = dir.File("theirs.dat");
  ASSERT_EQ(chown(path.c_str(), 0, 0), 0);
  // Anyone may write this file, and the next call opens the directory too, so ownership is the
  // only ground left for a refusal.
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  AsAPlainUser(dir, [path] {
    PosixFileSystem files;
    PreparedReplacement prepared = files.PrepareReplacement(path);
    return prepared.check == ReplacementCheck::kOwnerNotKept &&
           prepared.problem.reason == "Operation not permitted";
  });
  EXPECT_EQ(dir.Read("theirs.dat"), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"theirs.dat"});
}

TEST_F(PosixFileSystemTest, CopyFileIsByteForByte) {
  // The explicit length of 8 keeps the zero byte and what follows it; without it the string would
  // end after three characters.
  std::string bytes("a\r\n\0\xff\x1a z", 8);
  dir.Write("from", bytes);
  EXPECT_TRUE(files.CopyFile(dir.File("FROM"), dir.File("to")).ok());
  EXPECT_EQ(dir.Read("to"), bytes);
  FileOutcome absent = files.CopyFile(dir.File("absent"), dir.File("other"));
  EXPECT_EQ(absent.error, kErrorFileNotFound);
  // Tells that the source failed and not the destination, which the error number alone does not
  // show.
  EXPECT_TRUE(absent.atSource);
  EXPECT_FALSE(dir.Exists("other"));
}

TEST_F(PosixFileSystemTest, OpenForReadingReportsRuntimeErrorNumbers) {
  EXPECT_EQ(files.OpenForReading(dir.File("absent")).error, kErrorFileNotFound);
  // A missing file and a missing directory both make open fail with ENOENT, so this number depends
  // on looking at the directory as well.
  EXPECT_EQ(files.OpenForReading(dir.File("no/such/file")).error, kErrorPathNotFound);
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_EQ(files.OpenForReading(dir.File("folder")).error, kErrorAccessDenied);
  // Neither a pipe without a writer nor a device is opened, and neither blocks.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  for (const std::string& odd : {dir.File("fifo"), std::string("/dev/zero")}) {
    EXPECT_EQ(files.OpenForReading(odd).error, kErrorAccessDenied) << odd;
    EXPECT_FALSE(files.IsReadableFile(odd)) << odd;
    EXPECT_FALSE(files.FileExists(odd)) << odd;
    // /dev/zero has no end, so a copy that did start reading it would never finish.
    EXPECT_EQ(files.CopyFile(odd, dir.File("copy")).error, kErrorAccessDenied) << odd;
  }
  EXPECT_FALSE(dir.Exists("copy"));
  dir.Write("present", "abc");
  OpenedFile opened = files.OpenForReading(dir.File("PRESENT"));
  ASSERT_TRUE(opened.file);
  char buffer[8];
  // The buffer holds 8 bytes and the file 3, so the result is the count read, not the size asked
  // for.
  EXPECT_EQ(opened.file->Read(buffer, sizeof buffer), 3);
}

}  // namespace
}  // namespace vorbix
