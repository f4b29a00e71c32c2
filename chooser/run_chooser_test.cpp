/*
 * Runs the chooser end to end through RunChooser and checks the exit code, the exact console
 * output and the files left behind. A fresh RunWorld serves every case: the test writes the word
 * file and the dictionary, calls Run once, then inspects the directories. The expected output
 * starts with kUsage, kStart or kWorking, which shows how far the run came before it ended. The
 * last test also reloads the written file into the fixture's own lexicon and replays the random
 * draws.
 */
#include "chooser/run_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chooser/chooser_test_world.h"
#include "chooser/word_file_writer.h"
#include "common/runtime_error.h"
#include "common/testing/fake_process_runner.h"
#include "common/text_helpers.h"

namespace vorbix {
namespace {

using Words = std::vector<std::string>;

constexpr uint32_t kClockStart = 4'567'890;
// The next two strings are built from this one at start-up, so it has to be defined before them.
const std::string kStart = "\r\n" + std::string(kChooserBanner) + "\r\n\r\n";
const std::string kUsage = kStart + "Usage: VORBSIFT <filename>\r\n";
const std::string kWorking = kStart + "Loading...\r\nWorking... (This can take a little time)\r\n";

struct RunWorld : ChooserTestWorld {
  // RunChooser fills a lexicon of its own, so the fixture's lexicon stays untouched until
  // LoadAsGenerator.
  int Run(std::vector<std::string> arguments) {
    Platform platform{clock,   unpredictable,       files, console, processes,
                      program, std::move(arguments)};
    return RunChooser(platform);
  }

  // Reads a written word file back as the generator does.
  void LoadAsGenerator(std::string_view name) {
    InitLexicon(lexicon, settings, topic, kGeneratorNameCapacity);
    settings.wordFileName = name;
    Text saved;
    ASSERT_TRUE(LoadWordFile(lexicon, settings, saved, {dataFiles, console}).ok());
  }

  // Stands before dataFiles, which is built from it, because members are initialised in the order
  // of their declaration.
  std::string program = programDir.File("vorbsift");
  DataFiles dataFiles{files, program};
  ScriptedClock clock{kClockStart};
  ScriptedUnpredictableByte unpredictable;
  FakeProcessRunner processes;  // the chooser starts no child
};

// Sections end with a line break and can be joined directly: (":NOUN", "old", 3) gives the header,
// then old1, old2 and old3.
std::string NamesFile(std::string_view header, std::string_view prefix, int count) {
  std::string bytes = std::string(header) + "\r\n";
  for (int i = 1; i <= count; ++i) bytes += std::string(prefix) + std::to_string(i) + "\r\n";
  return bytes;
}

TEST(RunChooserTest, WithoutOneCreatableTargetOnlyTheUsageLineIsShown) {
  // The first two cases fail the argument count; the last two pass it and are refused when the
  // replacement of the target is prepared.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"a.dat", "b.dat"}, {"no-such-folder/a.dat"}, {""}};
  for (const auto& arguments : cases) {
    RunWorld world;
    // Neither file is touched: the word file is missing and the dictionary would fail.
    world.WriteDictionary("not a number\r\n");
    EXPECT_EQ(world.Run(arguments), 1) << arguments.size();
    EXPECT_EQ(world.console.output, kUsage) << arguments.size();
    EXPECT_FALSE(world.programDir.Exists("a.dat"));
  }
}

TEST(RunChooserTest, AMissingWordFileIsToldByTheLoader) {
  RunWorld world;
  world.WriteDictionary("1 dog\r\n");
  EXPECT_EQ(world.Run({"new.dat"}), 1);
  EXPECT_EQ(world.console.output,
            kStart + "Loading...\r\n\r\n\"VORBGEN.DAT\" word file missing!\r\n\r\n");
  // The replacement was prepared before the load failed, yet no target may appear.
  EXPECT_FALSE(world.programDir.Exists("new.dat"));
}

TEST(RunChooserTest, ADictionaryFailureEndsTheRunAndKeepsAnOldTarget) {
  // The second dictionary fails on "cat" only after "1 dog" was accepted, still in the first pass,
  // so no table is refilled.
  const struct {
    const char* dictionary;  // nullptr: no dictionary at all
    int exitCode;
  } cases[] = {{nullptr, 2}, {"1 dog\r\ncat\r\n", 106}};
  for (const auto& c : cases) {
    RunWorld world;
    world.programDir.Write("vorbgen.dat", ":NOUN\r\nbird\r\n");
    world.programDir.Write("old.dat", "old words");
    if (c.dictionary != nullptr) world.WriteDictionary(c.dictionary);
    EXPECT_EQ(world.Run({"old.dat"}), c.exitCode);
    char line[32];
    std::snprintf(line, sizeof line, "Runtime error %03d.\r\n", c.exitCode);
    EXPECT_EQ(world.console.output, kWorking + line);
    EXPECT_EQ(world.programDir.Read("old.dat"), "old words");
  }
}

TEST(RunChooserTest, TheProtectedNamesAreRefusedAfterTheDictionaryWasRead) {
  for (const char* name : {"vorbgen.dat", "VorbGen.Dat", "vorbgen.dct", "Vorbgen.Sen", "VORBMIX"}) {
    RunWorld world;
    world.programDir.Write("vorbgen.dat", ":NOUN\r\nbird\r\n");
    world.WriteDictionary(NumberedWords("1", "n", 3000));
    EXPECT_EQ(world.Run({name}), 1) << name;
    // The star comes from the noun pass reaching its cap of 2970, which proves that the dictionary
    // was read before the name was refused.
    EXPECT_EQ(world.console.output,
              kWorking + "*\"" + world.programDir.File(name) + "\" is an invalid target file.\r\n");
    EXPECT_EQ(world.programDir.Read("vorbgen.dat"), ":NOUN\r\nbird\r\n") << name;
    EXPECT_EQ(world.programDir.Entries(), std::vector<std::string>{"vorbgen.dat"}) << name;
  }
}

TEST(RunChooserTest, AStarPerFullPassStandsBeforeSaving) {
  RunWorld world;
  world.programDir.Write("vorbgen.dat", "");
  // Mask 16 is the bit of pass 5, ADJECTIVE, which skips the 3000 nouns and reaches the cap with
  // exactly 2970 words. The other five passes find nothing, hence two stars.
  world.WriteDictionary(NumberedWords("1", "n", 3000) + NumberedWords("16", "a", 2970));
  EXPECT_EQ(world.Run({"new.dat"}), 0);
  std::string done = "Done \"" + UpperCase(world.programDir.File("new.dat")).str() + "\"\r\n\r\n";
  EXPECT_EQ(world.console.output, kWorking + "**Saving..\r\n" + done);
}

// The chooser's work ends in one replacement of the target; when its write or its rename
// fails, the old target stays byte for byte and nothing new stands beside it.
TEST(RunChooserTest, AFailedFinalWriteOrRenameKeepsTheOldTargetAndLeavesNothingBeside) {
  for (bool writeFails : {true, false}) {
    RunWorld world;
    world.programDir.Write("vorbgen.dat", ":NOUN\r\nbird\r\n");
    // The explicit length keeps the text behind the embedded zero byte; 19 counts 18 written
    // characters and the literal's terminator.
    world.programDir.Write("new.dat", std::string("an older\0 target\r\n", 19));
    world.WriteDictionary("1 dog\r\n");
    // Listed after the setup, so a leftover temporary file would show as a difference below.
    std::vector<std::string> before = world.programDir.Entries();
    (writeFails ? world.files.writeFails : world.files.renameFails) = true;
    EXPECT_EQ(world.Run({"new.dat"}), kErrorAccessDenied) << writeFails;
    EXPECT_EQ(world.console.output, kWorking + "Saving..\r\nRuntime error 005.\r\n");
    // Standard output is the same for both failures; only the reason on standard error tells them
    // apart.
    EXPECT_EQ(world.console.errors, "vorbsift: cannot write word file " +
                                        world.programDir.File("new.dat") + ": " +
                                        std::string(writeFails ? MemoryFileSystem::kWriteFailure
                                                               : MemoryFileSystem::kRenameFailure) +
                                        "\n");
    EXPECT_EQ(world.programDir.Read("new.dat"), std::string("an older\0 target\r\n", 19));
    EXPECT_EQ(world.programDir.Entries(), before);
    EXPECT_EQ(world.files.Entries("/work"), std::vector<std::string>{std::string(kDictionaryName)});
  }
}

// The written file carries the word file's five other tables, cut to the chooser's
// capacities, and the seven refilled ones, drawn from the seed of the clock's first reading.
TEST(RunChooserTest, TheWrittenFileReadsBackWithEveryRefilledTableFull) {
  RunWorld world;
  // NAME exceeds the chooser's capacity of 50 on purpose, and the old nouns must give way to drawn
  // words.
  world.programDir.Write("vorbgen.dat", NamesFile(":PREP", "prep", 10) +
                                            NamesFile(":NAME", "Name", 60) +
                                            NamesFile(":NOUN", "old", 3) + ":EXCLAM\r\nOh!\r\n");
  world.programDir.Write("new.dat", "an older target");
  // Mask -1 has every bit set, so all seven passes choose among the same three words. No pass
  // tests 128, so "never" must not turn up.
  world.WriteDictionary("-1 w1\r\n-1 w2\r\n\r\n-1 w3\r\n128 never\r\n");
  EXPECT_EQ(world.Run({"new.dat"}), 0);
  EXPECT_EQ(world.console.output, kWorking + "Saving..\r\nDone \"" +
                                      UpperCase(world.programDir.File("new.dat")).str() +
                                      "\"\r\n\r\n");
  EXPECT_FALSE(world.workDir.Exists("new.dat"));
  std::string written = world.programDir.Read("new.dat");
  // Ten words and 40 blank lines fill the 50 places of the section, and the next header follows.
  std::string prepSection = "\r\n:PREP\r\n; Max: 50\r\n";
  for (int i = 1; i <= 10; ++i) prepSection += "prep" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 40; ++i) prepSection += "\r\n";
  prepSection += "\r\n:PLACE\r\n";
  EXPECT_EQ(written.substr(0, prepSection.size()), prepSection);

  world.LoadAsGenerator("new.dat");
  Words names;
  for (int i = 1; i <= 50; ++i) names.push_back("Name" + std::to_string(i));
  EXPECT_EQ(world.WordsOf(NAME), names);
  EXPECT_EQ(world.WordsOf(EXCLAM), Words{"Oh!"});
  // The blank filler lines do not count as words when the file is read back.
  EXPECT_EQ(world.lexicon.count(PREP), 10);
  EXPECT_EQ(world.lexicon.count(PLACE), 0);
  EXPECT_EQ(world.lexicon.count(TRANS), 0);

  // The run has already read world.clock, so a new clock with the same start is needed to get the
  // same seed.
  ScriptedClock clock(kClockStart);
  RandomSource replay;
  replay.Randomize(clock);
  // The rows must keep the order of the passes, because one replay stream runs through all 1550
  // draws: the first VERB entry is draw 601, after 400 nouns and 200 plurals.
  const struct {
    int category;
    int count;
  } refilled[] = {{NOUN, 400},      {PLURAL, 200}, {VERB, 200}, {ADVERB, 300},
                  {ADJECTIVE, 300}, {PVERB, 100},  {SNOUN, 50}};
  for (const auto& table : refilled) {
    ASSERT_EQ(world.lexicon.count(table.category), table.count);
    for (int i = 1; i <= table.count; ++i) {
      // Random(3) yields the index 0 to 2 of a candidate, and index 0 holds w1.
      ASSERT_EQ(world.lexicon.Entry(table.category, i).str(),
                "w" + std::to_string(replay.Random(3) + 1))
          << SectionHeader(table.category) << " " << i;
    }
  }
}

}  // namespace
}  // namespace vorbix
