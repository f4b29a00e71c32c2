// The checker run on small hand-edited files: each mistake is told at its line, and a clean
// file passes.
#include <gtest/gtest.h>

#include <string>

#include "common/testing/run_program.h"
#include "common/testing/temp_dir.h"
#include "tests/e2e/generator_fixture.h"
#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

ProgramRun Check(const TempDir& dir, const std::string& words, const std::string& templates) {
  dir.Write("w.dat", words);
  dir.Write("t.sen", templates);
  return RunProgram({.program = VORBCHECK,
                     .arguments = {"w.dat", "t.sen"},
                     .workingDirectory = dir.path(),
                     .timeoutMs = 120'000});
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
    TempDir dir;
    std::string words = c.words != nullptr ? c.words : goodWords;
    ProgramRun run = Check(dir, words, c.templates != nullptr ? c.templates : goodTemplates);
    EXPECT_EQ(run.exitCode, 1) << c.expected;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.expected << "\n" << run.output;
    EXPECT_NE(run.output.find(": 1 problem\n"), std::string::npos) << c.expected << run.output;
  }
}

TEST(CheckerTest, ATextLineOfVariablesThatPrintNothingIsTold) {
  TempDir dir;
  ProgramRun run = Check(dir, ":NOUN\ngoat\n:END\n", "-\n:@=NAME\n:#=NOUN\n@ \n# @\n:END\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("t.sen:4: text line can print nothing\n"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("t.sen:5: text line"), std::string::npos) << run.output;
}

TEST(CheckerTest, CleanFilesPassAndAMissingOneIsNamed) {
  TempDir dir;
  ProgramRun clean = Check(dir, kFixtureWords, kFixtureTemplates);
  EXPECT_EQ(clean.exitCode, 0) << clean.output;
  EXPECT_EQ(clean.output, "w.dat: no problems\nt.sen: no problems\n");
  ProgramRun missing =
      RunProgram({.program = VORBCHECK, .arguments = {"gone.dat"}, .workingDirectory = dir.path()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.errors, "vorbcheck: cannot open word file " + dir.File("gone.dat") +
                                ": No such file or directory\n");
}

TEST(CheckerTest, TheShippedDataHasNoProblems) {
  TempDir dir;
  std::string program = CopyProgramInto(dir, VORBCHECK);
  for (const char* name : {"vorbgen.dat", "vorbgen.sen"}) {
    std::filesystem::copy_file(std::string(SHIPPED_DATA_DIR) + "/" + name, dir.File(name));
  }
  ProgramRun run = RunProgram({.program = program, .workingDirectory = dir.path()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace vorbix
