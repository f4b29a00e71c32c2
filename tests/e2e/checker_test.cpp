// The checker run on small hand-edited files: each mistake is told at its line, and a clean
// file passes.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/generator_copy.h"
#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

ProgramRun Check(const ProgramCopy& checker, const std::string& words,
                 const std::string& templates) {
  checker.dir.Write("w.dat", words);
  checker.dir.Write("t.sen", templates);
  return checker.Run({"w.dat", "t.sen"});
}

TEST(CheckerTest, EachMistakeIsToldAtItsLine) {
  struct Case {
    const char* words;
    const char* templates;
    const char* expected;  // one line of the output
  };
  const std::string goodWords = kFixtureWords, goodTemplates = kFixtureTemplates;
  const Case cases[] = {
      {":PREP\nunder\n:NOUNS\ngoat\n:END\n", nullptr,
       "w.dat:3: unknown section header \":NOUNS\": the entries after it are not read\n"},
      {"goat\n:NOUN\ngoat\n:END\n", nullptr, "w.dat:1: entry before the first section header"},
      {":NOUN\nabcdefghijklmnopqrstuvwxyz\n:END\n", nullptr,
       "w.dat:2: entry longer than 21 characters becomes \"abcdefghijklmnopqrstu\"\n"},
      {":NOUN\nmy ^ goat\n:END\n", nullptr,
       "w.dat:2: marker \"^\" draws from the empty section :ADJECTIVE\n"},
      {":NOUN\r\ngoat\r\n:END\r\nmore\r\n", nullptr,
       "w.dat:4: text after \":END\" is never read\n"},
      {nullptr, "-\r\n:@=NOUNZ\r\nThe @.\r\n:END\r\n", "t.sen:2: unknown keyword in \":@=NOUNZ\""},
      {nullptr, "-\n:@=NOUN\nThe @ and #.\n:END\n",
       "t.sen:3: variable \"#\" is used but never defined"},
      {nullptr, "-\nThe end.\n-\n:@=NOUN\n:END\n", "t.sen:3: template has no text line\n"},
      {":NOUN\ngoat\n:END\n", "-\n:@=NAME\n@!\n:END\n",
       "t.sen:2: keyword NAME draws from the empty section :NAME\n"},
      {nullptr, "-\nGo. then stop.\n:END\n", "t.sen:2: a small letter after a sentence end"},
      {nullptr, "-\nGo.\n:DO-2\n:END\n", "t.sen:3: \":DO-2\" names no template: there are 1\n"},
  };
  for (const Case& c : cases) {
    ProgramCopy checker(VORBCHECK);
    std::string words = c.words != nullptr ? c.words : goodWords;
    ProgramRun run = Check(checker, words, c.templates != nullptr ? c.templates : goodTemplates);
    EXPECT_EQ(run.exitCode, 1) << c.expected;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.expected << "\n" << run.output;
    EXPECT_NE(run.output.find(": 1 problem\n"), std::string::npos) << c.expected << run.output;
  }
}

TEST(CheckerTest, ATextLineOfVariablesThatPrintNothingIsTold) {
  ProgramCopy checker(VORBCHECK);
  ProgramRun run = Check(checker, ":NOUN\ngoat\n:END\n", "-\n:@=NAME\n:#=NOUN\n@ \n# @\n:END\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("t.sen:4: text line can print nothing\n"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("t.sen:5: text line"), std::string::npos) << run.output;
}

TEST(CheckerTest, CleanFilesPassAndAMissingOneIsNamed) {
  ProgramCopy checker(VORBCHECK);
  ProgramRun clean = Check(checker, kFixtureWords, kFixtureTemplates);
  EXPECT_EQ(clean.exitCode, 0) << clean.output;
  EXPECT_EQ(clean.output, "w.dat: no problems\nt.sen: no problems\n");
  ProgramRun missing = checker.Run({"gone.dat"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.errors, "vorbcheck: cannot open word file " + checker.dir.File("gone.dat") +
                                ": No such file or directory\n");
}

TEST(CheckerTest, TheShippedDataHasNoProblems) {
  ProgramCopy checker(VORBCHECK);
  checker.CopyFiles(SHIPPED_DATA_DIR, {"vorbgen.dat", "vorbgen.sen"});
  ProgramRun run = checker.Run({});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace vorbix
