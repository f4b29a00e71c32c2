/*
 * Loads small template files through a test world and compares the stored entries, counts,
 * positions and console text with exact values. A test writes the file's bytes, loads them into
 * the world's store and walks the entries from position 0 to the end. Tests with several cases
 * load them one after another into the same store, so they also rely on a load clearing what the
 * last one left.
 */
#include "sentences/template_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sentences/sentence_test_world.h"

namespace vorbix {
namespace {

class TemplateStoreTest : public ::testing::Test {
 protected:
  Status Load(std::string_view bytes) {
    world.WriteTemplates(bytes);
    return LoadTemplateFile(world.store, world.dataFiles, world.console);
  }

  // Every entry of the store in order.
  std::vector<std::string> StoredLines() const {
    std::vector<std::string> entries;
    // ReadEntry moves the position on, so the loop needs no step of its own.
    for (uint16_t position = 0; !world.store.AtStoreEnd(position);) {
      entries.emplace_back(world.store.ReadEntry(position));
    }
    return entries;
  }

  SentenceTestWorld world;
};

using Entries = std::vector<std::string>;

TEST_F(TemplateStoreTest, KeepsTemplateLinesAndDropsBlanksAndComments) {
  ASSERT_TRUE(Load("; a comment\r\n\r\n   \r\n  ;- not a marker\r\n- first\r\n  Hello @  \r\n"
                   ":@=NOUN\r\n-\r\nBye\r\n")
                  .ok());
  EXPECT_EQ(StoredLines(), (Entries{"- first", "Hello @", ":@=NOUN", "-", "Bye", ":END"}));
  EXPECT_EQ(world.store.templateCount, 2);
  EXPECT_EQ(world.store.templateIndex[1], 0);
  // The three entries before the second marker have 7 characters and a length byte each, so it
  // lies at 24.
  EXPECT_EQ(world.store.templateIndex[2], 8 + 8 + 8);
  // The file has two markers, so the slot after them keeps the 0 from the reset.
  EXPECT_EQ(world.store.templateIndex[3], 0);
  EXPECT_TRUE(world.store.templatesLoaded);
  EXPECT_EQ(world.store.storeLength, 8 + 8 + 8 + 2 + 4 + 5);
  EXPECT_TRUE(world.console.output.empty());
  EXPECT_TRUE(world.console.errors.empty());
}

// The end line is compared after trimming and as a whole: " :end " ends the reading, ":END x" is
// an ordinary line. The file's own end line stays in the store beside the added ":END". In the
// last case a lone carriage return ends a line and the byte 1A ends the text, so "C" is not read.
TEST_F(TemplateStoreTest, AnEndLineInAnyCaseEndsTheReadingButNotOneWithMoreText) {
  struct Case {
    const char* file;
    Entries expected;
  } cases[] = {
      {"-\nA\n :end \nB\n", {"-", "A", ":end", ":END"}},
      {"-\nA\n:End\n:END\n", {"-", "A", ":End", ":END"}},
      {"-\nA\n:END x\nB\n", {"-", "A", ":END x", "B", ":END"}},
      {"-\nA\nB", {"-", "A", "B", ":END"}},
      {"-\r\nA\rB\x1A"
       "C\r\n",
       {"-", "A", "B", ":END"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(Load(c.file).ok());
    EXPECT_EQ(StoredLines(), c.expected);
  }
}

// The number ends at the first character that is no part of it, so "3x" gives 3, and blanks before
// it are skipped. In ":DO--4" the first dash belongs to the prefix and the second is the sign. Of
// two such lines the last one counts.
TEST_F(TemplateStoreTest, ForcingLinesSetTheForcedTemplate) {
  struct Case {
    const char* file;
    int16_t forced;
  } cases[] = {
      {"-\nA\n", 0},         {":do-3x\n-\nA\n", 3}, {":DO-\n", 0},
      {":Do-7\n:DO-2\n", 2}, {":DO-  12\n", 12},    {":DO--4\n", -4},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Load(c.file).ok());
    EXPECT_EQ(world.store.forcedTemplate, c.forced) << c.file;
  }
}

TEST_F(TemplateStoreTest, AFileOfCommentsHoldsOnlyTheClosingEntry) {
  ASSERT_TRUE(Load("; nothing\r\n;- here\r\n").ok());
  EXPECT_EQ(world.store.templateCount, 0);
  // One length byte and the four characters of ":END".
  EXPECT_EQ(world.store.storeLength, 5);
  EXPECT_EQ(StoredLines(), (Entries{":END"}));
}

TEST_F(TemplateStoreTest, ALongLineKeepsItsFirst255Characters) {
  std::string line(300, 'x');
  // This is the 255th character, the last one kept, so a cut one place too early would show.
  line[254] = 'y';
  ASSERT_TRUE(Load("-\n" + line + "\nnext\n").ok());
  EXPECT_EQ(StoredLines(), (Entries{"-", line.substr(0, 255), "next", ":END"}));
}

TEST_F(TemplateStoreTest, ReadingStopsBeforeTheThousandAndFirstTemplate) {
  std::string file;
  // The first 1000 templates take about 11,000 bytes, so the count limit is met long before the
  // byte limit.
  for (int i = 1; i <= 1001; ++i) file += "-\nline " + std::to_string(i) + "\n";
  ASSERT_TRUE(Load(file).ok());
  EXPECT_EQ(world.store.templateCount, 1000);
  Entries entries = StoredLines();
  // Two entries for each of the 1000 templates, plus the closing one.
  ASSERT_EQ(entries.size(), 2001u);
  EXPECT_EQ(entries[1999], "line 1000");
  EXPECT_EQ(entries[2000], ":END");
  EXPECT_EQ(world.console.errors,
            "Warning: \"VORBGEN.SEN\" holds more than 1000 templates; the rest of it is not "
            "read.\n");
  EXPECT_TRUE(world.console.output.empty());
}

TEST_F(TemplateStoreTest, ReadingStopsBeforeTheFirstLineThatDoesNotFit) {
  // The marker line and 255 full lines take 2 + 255 * 256 = 65282 bytes; with the closing
  // entry's 5 a line of 247 characters still fits exactly and one of 248 does not.
  std::string file = "-\n";
  std::string full(255, 'z');
  for (int i = 0; i < 255; ++i) file += full + "\n";
  std::string fits(247, 'f'), tooLong(248, 'g');
  const std::string warning =
      "Warning: \"VORBGEN.SEN\" holds more than 65535 bytes; the rest of it is not read.\n";
  struct Case {
    std::string rest;
    std::string lastLine;
    uint16_t storeLength;
  } cases[] = {
      {fits + "\n" + tooLong + "\n", fits, 65535},
      {tooLong + "\n" + fits + "\n", full, 65282 + 5},
  };
  for (const Case& c : cases) {
    // The console keeps its text from case to case, so it is emptied for the warning to be
    // compared alone.
    world.console.errors.clear();
    ASSERT_TRUE(Load(file + c.rest).ok());
    Entries entries = StoredLines();
    EXPECT_EQ(entries.back(), ":END");
    // The entry before the closing one is the last line taken. In the second case the shorter line
    // would still fit after the refused one, but reading has stopped by then.
    EXPECT_EQ(entries[entries.size() - 2], c.lastLine);
    EXPECT_EQ(world.store.storeLength, c.storeLength);
    EXPECT_EQ(world.console.errors, warning);
  }
}

TEST_F(TemplateStoreTest, AMissingFileEndsTheRunWithItsMessage) {
  // No template file has been written to this world, so the lookup finds none.
  Status status = LoadTemplateFile(world.store, world.dataFiles, world.console);
  EXPECT_EQ(status.exitCode(), 1);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(world.console.output, "\r\n\"VORBGEN.SEN\" word file missing!\r\n\r\n");
  EXPECT_FALSE(world.store.templatesLoaded);
}

TEST_F(TemplateStoreTest, TheFileIsFoundInTheProgramsDirectoryInAnyCase) {
  world.files.Write("/vorbix/VorbGen.SEN", "-\nA\n");
  ASSERT_TRUE(LoadTemplateFile(world.store, world.dataFiles, world.console).ok());
  EXPECT_EQ(world.store.templateCount, 1);
}

}  // namespace
}  // namespace vorbix
