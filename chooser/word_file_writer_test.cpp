/*
 * Tests the word file's exact bytes, the refusal of protected names and the two ways a save can
 * fail. Each case builds its own WriterWorld, fills its lexicon or files, calls Write with a bare
 * file name and then compares the console text and the file contents in that world.
 */
#include "chooser/word_file_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "chooser/chooser_test_world.h"
#include "common/text_helpers.h"

namespace vorbix {
namespace {

// Adds the chooser's part to the shared test world: Write prepares the replacement for a name in
// the program directory and hands it to WriteWordFile. The preparation comes before the protection
// test, so a refused name also goes through a replacement that is dropped uncommitted. The report
// callback captures this, so it must not outlive the world.
struct WriterWorld : ChooserTestWorld {
  Status Write(std::string_view name) {
    WordFileTarget target{programDir.File(name),
                          files.PrepareReplacement(programDir.File(name)).file,
                          [this](std::string_view reason) {
                            console.WriteErrorLine("write failed: " + std::string(reason));
                          }};
    return WriteWordFile(lexicon, target, console);
  }
};

std::string EmptyLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "\r\n";
  return lines;
}

TEST(WordFileWriterTest, EverySectionHoldsExactlyItsCapacityOfLines) {
  WriterWorld world;
  // An entry that starts with ";" and one that starts with a tab show that entries are written as
  // they are, without escaping or trimming.
  world.lexicon.Add(PREP, "in");
  world.lexicon.Add(PREP, ";odd");
  world.lexicon.Add(TRANS, "\tand then");
  std::string content = WordFileContent(world.lexicon);

  // Spelled out by hand instead of being taken from the lexicon's capacities, so a changed
  // capacity, header or category order fails here. PREP has 2 entries and 48 empty lines, TRANS 1
  // entry and 49; together the twelve sections hold 1800 entry lines.
  std::string expected =
      "\r\n:PREP\r\n; Max: 50\r\nin\r\n;odd\r\n" + EmptyLines(48) + "\r\n:PLACE\r\n; Max: 50\r\n" +
      EmptyLines(50) + "\r\n:NOUN\r\n; Max: 400\r\n" + EmptyLines(400) +
      "\r\n:PLURAL\r\n; Max: 200\r\n" + EmptyLines(200) + "\r\n:ADJECTIVE\r\n; Max: 300\r\n" +
      EmptyLines(300) + "\r\n:ADVERB\r\n; Max: 300\r\n" + EmptyLines(300) +
      "\r\n:NAME\r\n; Max: 50\r\n" + EmptyLines(50) + "\r\n:VERB\r\n; Max: 200\r\n" +
      EmptyLines(200) + "\r\n:PVERB\r\n; Max: 100\r\n" + EmptyLines(100) +
      "\r\n:SNOUN\r\n; Max: 50\r\n" + EmptyLines(50) + "\r\n:EXCLAM\r\n; Max: 50\r\n" +
      EmptyLines(50) + "\r\n:TRANS\r\n; Max: 50\r\n\tand then\r\n" + EmptyLines(49);
  EXPECT_EQ(content, expected);
}

TEST(WordFileWriterTest, WritesTheFileAndTellsThePathInCapitals) {
  WriterWorld world;
  world.lexicon.Add(NOUN, "Dog");
  // The old file is far longer than the new content, so an overwrite that left the old tail behind
  // would fail the comparison.
  world.programDir.Write("out.dat", std::string(100000, 'x'));
  ASSERT_TRUE(world.Write("out.dat").ok());
  EXPECT_EQ(world.programDir.Read("out.dat"), WordFileContent(world.lexicon));
  EXPECT_EQ(
      world.console.output,
      "Saving..\r\nDone \"" + UpperCase(world.programDir.File("out.dat")).str() + "\"\r\n\r\n");
}

// The system's own files, compared as the upper-cased name after the last separator.
TEST(WordFileWriterTest, TheSystemsOwnFilesAreNeverTargets) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {
      {"vorbgen.dat", true},
      {"VorbGen.Dat", true},
      {"vorbgen.dct", true},
      {"VORBGEN.DCT", true},
      {"sub\\vorbgen.dat", true},
      {"c:Vorbgen.Dct", true},
      {"vorbgen.sen", true},
      {"Vorbgen.Dct.COPYING", true},
      {"vorbgen", true},
      {"VorbSift", true},
      {"vorbmix", true},
      {"VORBCHECK", true},
      {"vorbgen-scripted", true},
      {"VorbSift-Scripted", true},
      {"vorbmix-SCRIPTED", true},
      {"vorbcheck-scripted", true},
      {"sub/vorbmix", true},
      {"vorbgen.dat.bak", false},
      {"my-vorbgen.dat", false},
      {"vorbgen.tmp", false},
      {"vorbsift.dat", false},
      {"vorbgen.dct.copy", false},
      {"vorbmix-scripted2", false},
  };
  for (const auto& c : cases) {
    WriterWorld world;
    // Gives each case an existing word file, so that a refusal can be seen to leave it unchanged.
    world.programDir.Write("vorbgen.dat", ":NOUN\r\ndog\r\n");
    Status status = world.Write(c.name);
    std::string path = world.programDir.File(c.name);
    if (c.refused) {
      EXPECT_EQ(status.exitCode(), 1) << c.name;
      EXPECT_EQ(world.console.output, "\"" + path + "\" is an invalid target file.\r\n");
      EXPECT_EQ(world.programDir.Read("vorbgen.dat"), ":NOUN\r\ndog\r\n") << c.name;
      // The loop itself made "vorbgen.dat", so that name alone is bound to exist; any other
      // refused name must not have appeared as a file.
      if (c.name != std::string_view("vorbgen.dat")) {
        EXPECT_FALSE(world.files.Exists(path)) << c.name;
      }
    } else {
      EXPECT_TRUE(status.ok()) << c.name;
      EXPECT_EQ(world.programDir.Read(c.name), WordFileContent(world.lexicon)) << c.name;
    }
  }
}

// The reason on standard error is the failing call's own.
TEST(WordFileWriterTest, AFailedWriteOrCommitEndsWithItsRuntimeErrorAndItsReason) {
  // The first pass fails in Write, the second in the rename that belongs to Commit. Both give exit
  // code 5 and the same console text, so only the reason on the error channel tells them apart.
  for (bool writeFails : {true, false}) {
    WriterWorld world;
    world.programDir.Write("out.dat", "old");
    (writeFails ? world.files.writeFails : world.files.renameFails) = true;
    Status status = world.Write("out.dat");
    EXPECT_EQ(status.exitCode(), 5);
    // "Saving.." is there because it goes out before the write; a "Done" line here would claim a
    // save that did not happen.
    EXPECT_EQ(world.console.output, "Saving..\r\nRuntime error 005.\r\n");
    EXPECT_EQ(world.console.errors, "write failed: " +
                                        std::string(writeFails ? MemoryFileSystem::kWriteFailure
                                                               : MemoryFileSystem::kRenameFailure) +
                                        "\n");
    // The old content must survive both failures, since the target is replaced only by a
    // successful commit.
    EXPECT_EQ(world.programDir.Read("out.dat"), "old");
  }
}

}  // namespace
}  // namespace vorbix
