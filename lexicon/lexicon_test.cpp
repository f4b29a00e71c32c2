/*
 * Checks how a word file is loaded into the tables, using a file system in memory and a fake
 * console. The fixture fixes the capacities before each test; a test then writes its bytes as the
 * word file, loads it and reads the tables back as lists of strings. The cases cover headers,
 * trimming and cutting, skipped lines, line ends, full tables and a missing file.
 */
#include "lexicon/lexicon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/fake_console.h"
#include "common/testing/memory_file_system.h"
#include "common/testing/utf8_cut_cases.h"

namespace vorbix {
namespace {

class LoadWordFileTest : public ::testing::Test {
 protected:
  LoadWordFileTest() { InitLexicon(lexicon, settings, topic, kGeneratorNameCapacity); }

  // Loads the bytes as the word file of a program that lives in /vorbix.
  Status Load(const std::string& bytes, std::string_view fileName = "vorbgen.dat") {
    // Only the file is written under fileName; the loader opens settings.wordFileName, so a test
    // that passes another name has to change the setting too.
    files.Write(std::string(kProgramDirectory) + std::string(fileName), bytes);
    return LoadWordFile(lexicon, settings, saved, {dataFiles, console});
  }

  std::vector<std::string> WordsOf(int category) const {
    std::vector<std::string> words;
    for (int i = 1; i <= lexicon.count(category); ++i)
      words.push_back(lexicon.Entry(category, i).str());
    return words;
  }

  static constexpr std::string_view kProgramDirectory = "/vorbix/";
  MemoryFileSystem files;
  // Built from files, so it must be declared after it. The word file is looked for beside this
  // program path.
  DataFiles dataFiles{files, std::string(kProgramDirectory) + "vorbgen"};
  FakeConsole console;
  Lexicon lexicon;
  LexiconSettings settings;
  // The saved phrase starts with text so that a test can see the load empty it.
  Text topic, saved = "kept from before";
};

using Words = std::vector<std::string>;

TEST_F(LoadWordFileTest, InitLexiconFixesCapacitiesAndStartValues) {
  // In category order from PREP to TRANS, hence the index category - 1; NAME is the seventh, with
  // 80.
  const int16_t expected[] = {50, 50, 400, 200, 300, 300, 80, 200, 100, 50, 50, 50};
  for (int category = 1; category <= kCategoryCount; ++category) {
    EXPECT_EQ(lexicon.capacity(category), expected[category - 1]) << SectionHeader(category);
    EXPECT_EQ(lexicon.count(category), 0);
  }
  EXPECT_EQ(settings.wordFileName.view(), "vorbgen.dat");
  EXPECT_EQ(settings.coherency, 2);
  EXPECT_EQ(settings.topicChange, 20);
  Lexicon chooser;
  InitLexicon(chooser, settings, topic, kChooserNameCapacity);
  EXPECT_EQ(chooser.capacity(NAME), 50);
}

TEST_F(LoadWordFileTest, HeadersSelectSectionsInAnyCaseAndWithBlanks) {
  // "stray" stands before any header, "lost" follows a header that matches only in part and "lost
  // too" an unknown one, so all three are dropped. A repeated header goes on filling its table:
  // "cat" lands after "dog".
  ASSERT_TRUE(Load("stray\r\n:noun\r\ndog\r\n  :NOUN  \r\ncat\r\n:NOUN WORDS\r\nlost\r\n"
                   ":Verb\r\nrun\r\n:FOO\r\nlost too\r\n:verb\r\njump\r\n")
                  .ok());
  EXPECT_EQ(WordsOf(NOUN), (Words{"dog", "cat"}));
  EXPECT_EQ(WordsOf(VERB), (Words{"run", "jump"}));
  EXPECT_TRUE(saved.empty());
}

TEST_F(LoadWordFileTest, WordsKeepTheirCaseAndAtMost21Characters) {
  ASSERT_TRUE(
      Load(":NAME\r\n  Madame Fifi De La Tour Eiffel  \r\n\tTabbed\r\nSame\r\nSame\r\n").ok());
  // The cut comes after trimming and falls inside "Tour", whose "u" is the 21st character. The tab
  // stays, since only blanks are trimmed, and the repeated "Same" is kept twice.
  EXPECT_EQ(WordsOf(NAME), (Words{"Madame Fifi De La Tou", "\tTabbed", "Same", "Same"}));
}

TEST_F(LoadWordFileTest, AnEntryCutAt21KeepsWholeCharacters) {
  for (const Utf8CutCase& c : Utf8CutCases(WordText::kCapacity)) {
    // Each load empties the tables first, so every case leaves just its own entry.
    ASSERT_TRUE(Load(":NOUN\r\n" + c.text + "\r\n").ok());
    EXPECT_EQ(WordsOf(NOUN), Words{c.kept}) << c.what;
  }
}

// Trimming comes before the tests for a comment and the end line, so both may be indented, and the
// end line may be in lower case. A line with only blanks and a backspace counts as blank.
TEST_F(LoadWordFileTest, CommentsBlankLinesAndEndAreHonoured) {
  // Reading stops at the end line: a real section after it stays empty too.
  ASSERT_TRUE(Load(":PREP\r\n   ; a comment\r\n\r\n \b \r\nunder\r\n  :end  \r\nafter\r\n"
                   ":VERB\r\nrun\r\n")
                  .ok());
  EXPECT_EQ(WordsOf(PREP), (Words{"under"}));
  EXPECT_EQ(WordsOf(VERB), Words{});
}

TEST_F(LoadWordFileTest, LinesEndAtCrLfOrBareLfAlike) {
  // The first case has no line end after its last word, and the second uses bare CR. In the third
  // the byte 0x1A ends the file, so the NOUN section behind it must stay empty.
  for (const char* bytes :
       {":PREP\nin\non", ":PREP\rin\ron\r", ":PREP\r\nin\r\non\x1a:NOUN\r\nx"}) {
    InitLexicon(lexicon, settings, topic, kGeneratorNameCapacity);
    ASSERT_TRUE(Load(bytes).ok());
    EXPECT_EQ(WordsOf(PREP), (Words{"in", "on"})) << bytes;
    EXPECT_EQ(lexicon.count(NOUN), 0);
  }
}

TEST_F(LoadWordFileTest, WordsBeyondACapacityAreDropped) {
  std::string bytes = ":NAME\r\n";
  // Five names more than the table holds: Name81 to Name85 are dropped, yet the load succeeds and
  // the section after them is still read.
  for (int i = 1; i <= 85; ++i) bytes += "Name" + std::to_string(i) + "\r\n";
  bytes += ":PREP\r\nby\r\n";
  ASSERT_TRUE(Load(bytes).ok());
  EXPECT_EQ(lexicon.count(NAME), 80);
  EXPECT_EQ(lexicon.Entry(NAME, 80).view(), "Name80");
  EXPECT_EQ(WordsOf(PREP), (Words{"by"}));
}

TEST_F(LoadWordFileTest, TheFileIsLookedForInTheProgramsDirectory) {
  settings.wordFileName = "words.dat";
  // The stored name is in capitals and the setting in lower case, so this passes only if the
  // lookup ignores case.
  files.Write("/vorbix/WORDS.DAT", ":EXCLAM\r\nWow\r\n");
  ASSERT_TRUE(LoadWordFile(lexicon, settings, saved, {dataFiles, console}).ok());
  EXPECT_EQ(WordsOf(EXCLAM), (Words{"Wow"}));
}

TEST_F(LoadWordFileTest, AMissingFileIsToldInThreeLines) {
  settings.wordFileName = "words.dat";
  Status status = LoadWordFile(lexicon, settings, saved, {dataFiles, console});
  EXPECT_EQ(status.exitCode(), 1);
  EXPECT_EQ(console.output, "\r\n\"WORDS.DAT\" word file missing!\r\n\r\n");
  // An empty file name is handled like a missing file, with nothing between the quotation marks.
  settings.wordFileName = "";
  console.output.clear();
  EXPECT_EQ(LoadWordFile(lexicon, settings, saved, {dataFiles, console}).exitCode(), 1);
  EXPECT_EQ(console.output, "\r\n\"\" word file missing!\r\n\r\n");
}

// A file without words is no error; the status is still ok.
TEST_F(LoadWordFileTest, AFileOfOnlyCommentsAndHeadersLoadsNothing) {
  ASSERT_TRUE(Load("; words\r\n:NOUN\r\n:VERB\r\n").ok());
  for (int category = 1; category <= kCategoryCount; ++category)
    EXPECT_EQ(lexicon.count(category), 0);
}

}  // namespace
}  // namespace vorbix
