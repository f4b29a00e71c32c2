// The checker run on small hand-edited files: each mistake is told at its line of the file
// given, once, and correct files (the shipped data, the chooser's files, the golden fixtures)
// pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/generator_copy.h"
#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

// The files get fixed names in the checker's own directory and are passed as relative names, so
// the expected output begins with "w.dat" or "t.sen" wherever the copy lies. A second call with
// the same copy puts new contents under the same two names.
ProgramRun Check(const ProgramCopy& checker, const std::string& words,
                 const std::string& templates) {
  checker.dir.Write("w.dat", words);
  checker.dir.Write("t.sen", templates);
  return checker.Run({"w.dat", "t.sen"});
}

// The output line that begins with `at` ("t.sen:3: "), or empty when there is none.
std::string LineAt(const std::string& output, const std::string& at) {
  std::size_t start = output.starts_with(at) ? 0 : output.find("\n" + at);
  if (start == std::string::npos) return {};
  // A match by way of the line break points at the break itself, so one step leads to the text.
  // The second half of the condition covers output whose very first character is that break, where
  // the position is 0 too.
  if (start > 0 || !output.starts_with(at)) ++start;
  return output.substr(start, output.find('\n', start) - start);
}

// The fixture word file with one more line right after the first line that is `after`, and
// the number of that new line.
struct Inserted {
  std::string words;
  // Counted from 1, ready to be joined to "w.dat:" as the place where the checker must report.
  int line;
};
Inserted InsertAfter(const std::string& words, const std::string& after, const std::string& line) {
  std::size_t at = words.find(after + "\r\n") + after.size() + 2;
  int number = 1;
  for (std::size_t i = 0; i < at; ++i) number += words[i] == '\n';
  return {words.substr(0, at) + line + "\r\n" + words.substr(at), number};
}

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// A row: the files, the line the mistake must be told at, a word of its message.
struct Mistake {
  std::string words;
  std::string templates;
  // Written without the ": " that follows it in the output; the file name before the colon also
  // picks the summary line that is checked.
  std::string at;  // "w.dat:3" or "t.sen:3"
  // Often a whole phrase. It is looked for only in the line that begins with `at`, so the same
  // words told at another line do not count.
  std::string word;
};

// That a mistake is told once is read from the summary: "w.dat: 1 problem" can only appear when
// nothing else was found in that file. Each row must therefore hold a single mistake in the file
// it names. The summary of the other file is not looked at here.
void ExpectToldOnce(const ProgramCopy& checker, const Mistake& row) {
  ProgramRun run = Check(checker, row.words, row.templates);
  std::string line = LineAt(run.output, row.at + ": ");
  EXPECT_EQ(run.exitCode, 1) << row.at << " " << row.word << "\n" << run.output;
  EXPECT_NE(line.find(row.word), std::string::npos) << row.at << " " << row.word << "\n"
                                                    << run.output;
  std::string file = row.at.substr(0, row.at.find(':'));
  EXPECT_NE(run.output.find(file + ": 1 problem\n"), std::string::npos) << row.word << "\n"
                                                                        << run.output;
  // Mistakes inside readable files belong to the normal output; standard error must stay empty
  // even though the run fails.
  EXPECT_EQ(run.errors, "") << row.word;
}

// The inserted entries sit at the head of a section of the otherwise correct fixture, so their
// line numbers are computed, while the small files written out in the rows have theirs counted by
// hand.
TEST(CheckerTest, EachWordFileMistakeIsToldOnceAtItsLine) {
  const std::string good = kFixtureWords, templates = kFixtureTemplates;
  const Inserted percent = InsertAfter(good, ":NOUN", "100% cotton shirt");
  const Inserted ampersand = InsertAfter(good, ":NOUN", "Q&A session");
  const Inserted question = InsertAfter(good, ":EXCLAM", "What?");
  const Inserted tab = InsertAfter(good, ":NOUN", "goat\tcheese");
  // All 26 letters make the cut easy to see: the row expects the text up to "u", which is 21
  // characters.
  const Inserted longEntry = InsertAfter(good, ":NOUN", "abcdefghijklmnopqrstuvwxyz");
  // The entry asks for an adjective, and the next step cuts the whole :ADJECTIVE section out. The
  // mistake is expected at the entry that needs the section, since the section itself has no line
  // any more. The line number stays right only as long as the cut lies behind the inserted line.
  const Inserted adjective = InsertAfter(good, ":NOUN", "my ^ goat");
  const std::string noAdjectives = adjective.words.substr(0, adjective.words.find(":ADJECTIVE")) +
                                   adjective.words.substr(adjective.words.find(":ADVERB"));
  const Inserted withS = InsertAfter(good, ":NOUN", "who ( a lot");
  // The colon in the search matters: "VERB" alone would also match inside ":PVERB", the section
  // that has to stay.
  const std::string noVerbs = withS.words.substr(0, withS.words.find(":VERB")) +
                              withS.words.substr(withS.words.find(":PVERB"));
  const std::string onlySelf = ":PREP\r\nunder\r\n:NOUN\r\n% of %\r\n:PLURAL\r\nsocks\r\n:END\r\n";
  // A second noun section after the last one, past the room of the nouns.
  const std::string fullNouns = ":NOUN\r\n" + Repeated("goat\r\n", 400) + ":TRANS\r\nSo\r\n";
  const std::string doubled = fullNouns + ":NOUN\r\n" + Repeated("owl\r\n", 50);
  // Files with \n alone stand beside files with \r\n, and the line numbers have to come out right
  // for both.
  const Mistake rows[] = {
      {":PREP\nunder\n:NOUNS\ngoat\n:END\n", templates, "w.dat:3", "unknown section header"},
      {"goat\nowl\n:NOUN\ngoat\n:END\n", templates, "w.dat:1", "before the first section"},
      {longEntry.words, templates, "w.dat:" + std::to_string(longEntry.line),
       "becomes \"abcdefghijklmnopqrstu\""},
      {noAdjectives, templates, "w.dat:" + std::to_string(adjective.line),
       "empty section :ADJECTIVE"},
      // A verb with -s is drawn from :VERB, not from :PVERB.
      {noVerbs, templates, "w.dat:" + std::to_string(withS.line), "empty section :VERB"},
      {percent.words, templates, "w.dat:" + std::to_string(percent.line),
       "\"100<noun> cotton shirt\""},
      {ampersand.words, templates, "w.dat:" + std::to_string(ampersand.line),
       "\"Q<name>A session\""},
      {question.words, templates, "w.dat:" + std::to_string(question.line), "\"What<opener>\""},
      {tab.words, templates, "w.dat:" + std::to_string(tab.line), "tab"},
      {onlySelf, "-\n:@=NOUN\nThe @.\n:END\n", "w.dat:4", "every :NOUN entry"},
      {doubled, templates, "w.dat:404", "\":NOUN\" seen again (first at line 1)"},
      {doubled, templates, "w.dat:404", "50 of them past the room of :NOUN (400 entries)"},
      {"", templates, "w.dat:1", "holds no entry"},
      {"; only a comment\r\n\r\n; and another\r\n", templates, "w.dat:1", "holds no entry"},
      {templates, templates, "w.dat:2", "looks like a template file"},
      {std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\0\0",
                   12) +
           "\x03\0>\0\x01\0\0\0",
       templates, "w.dat:1", "not a text file"},
      // A real section after the end line stays empty.
      {":NOUN\r\ngoat\r\n:END\r\n:VERB\r\nrun\r\n", "-\n:@=NOUN\nThe @.\n:END\n", "w.dat:4",
       "never read"},
  };
  for (const Mistake& row : rows) {
    // A new copy for each row, so that no file of an earlier row can influence a later one.
    ProgramCopy checker(VORBCHECK);
    ExpectToldOnce(checker, row);
  }
  // An empty word file leaves no trail of template problems behind it.
  ProgramCopy checker(VORBCHECK);
  // The helper above reads only the summary of the file with the mistake, so the template file's
  // summary is checked here. Without any words every keyword would draw from an empty section, yet
  // none of that may be told.
  ProgramRun run = Check(checker, "", templates);
  EXPECT_NE(run.output.find("t.sen: no problems\n"), std::string::npos) << run.output;
}

TEST(CheckerTest, EachTemplateMistakeIsToldOnceAtItsLine) {
  const std::string words = kFixtureWords;
  // The text line has 274 characters: 10 before the filler, 250 of filler and 14 after it. The row
  // looks for the last word in the message, so the far end of the line has to be quoted there.
  const std::string longText =
      "-\n:@=NOUN\nThe @ ate " + std::string(250, 'x') + " marshmallows.\n";
  const Mistake rows[] = {
      {words, "-\r\n:@=NOUNZ\r\nThe @.\r\n:END\r\n", "t.sen:2", "unknown keyword"},
      {words, "-\n:@=NOUN\nThe @ and #.\n:END\n", "t.sen:3", "variable \"#\" is used"},
      {words, "-\nThe end.\n-\n:@=NOUN\n:END\n", "t.sen:3", "template has no text line"},
      {":NOUN\ngoat\n:END\n", "-\n:@=NAME\n@!\n:END\n", "t.sen:2",
       "draws from the empty section :NAME"},
      {words.substr(0, words.find(":VERB")) + words.substr(words.find(":PVERB")),
       "-\n:@=PLVERB\nIt @.\n:END\n", "t.sen:2",
       "keyword PLVERB draws from the empty section :VERB"},
      // A -ness noun is an adjective with an ending: without adjectives it is "ness" alone.
      {words.substr(0, words.find(":ADJECTIVE")) + words.substr(words.find(":ADVERB")),
       "-\n:@=NESS\nSuch @.\n:END\n", "t.sen:2",
       "keyword NESS draws from the empty section :ADJECTIVE"},
      // A missing section is told once, where it is first drawn from.
      {words.substr(0, words.find(":PLURAL")) + words.substr(words.find(":ADJECTIVE")),
       "-\n:@=PLURAL\nThe @.\n-\n:@=PLURAL\n:#=PLURAL\nAll @ and #.\n:END\n", "t.sen:2",
       "empty section :PLURAL (so do 2 more lines, up to line 6)"},
      {words, "-\nGo. then stop.\n:END\n", "t.sen:2", "small letter after a sentence end"},
      {words, "-\nGo.\n:DO-2\n:END\n", "t.sen:3", "names no template: there are 1"},
      {words, "-\n:X=NOUN\nThe X is here.\n:END\n", "t.sen:2", "\"X\" is not a variable"},
      {words, "-\n:!=NOUN\nThe ! is here.\n:END\n", "t.sen:2", "\"!\" is not a variable"},
      {words, "Hello there.\n-\n:@=NOUN\nThe @.\n:END\n", "t.sen:1", "before the first template"},
      {words, "-\n:@=NOUN\nThe @ sleeps\n:END\n", "t.sen:3", "no closing"},
      {words, "-\n:@=NOUN\nThe @ sleeps,\n:END\n", "t.sen:3", "ends in \",\""},
      // The template's last text line must close it, not its first.
      {words, "-\n:@=NOUN\nThe @ sleeps.\nand snores\n-\nGo.\n:END\n", "t.sen:4", "no closing"},
      {words, longText + ":END\n", "t.sen:3", "marshmallows.\""},
      {words, Repeated("-\nGo.\n", 1001) + ":END\n", "t.sen:2001", "template 1001"},
      {words, "", "t.sen:1", "holds no template"},
      {words, "; nothing but comments\n", "t.sen:1", "holds no template"},
      {words, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "t.sen:1", "not a text file"},
      {words, words, "t.sen:1", "looks like a word file"},
      {words, "-\nGo.\n:END\n-\nMore.\n", "t.sen:4", "never read"},
  };
  for (const Mistake& row : rows) {
    ProgramCopy checker(VORBCHECK);
    ExpectToldOnce(checker, row);
  }
}

TEST(CheckerTest, ATextLineOfVariablesThatPrintNothingIsTold) {
  ProgramCopy checker(VORBCHECK);
  ProgramRun run = Check(checker, ":NOUN\ngoat\n:END\n", "-\n:@=NAME\n:#=NOUN\n@ \n# @.\n:END\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("t.sen:4: text line can print nothing\n"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("t.sen:5: "), std::string::npos) << run.output;
}

TEST(CheckerTest, ProblemsComeInLineOrderAndEitherFileFailsTheRun) {
  ProgramCopy checker(VORBCHECK);
  // The long line is found by a later look at the file than the undefined variable.
  ProgramRun run = Check(checker, ":NOUN\ngoat\nQ&A\n:END\n",
                         "-\n:@=NOUN\nThe " + std::string(260, 'x') + ".\nThe # and @.\n:END\n");
  EXPECT_EQ(run.exitCode, 1);
  std::size_t words = run.output.find("w.dat:3: "), longLine = run.output.find("t.sen:3: "),
              variable = run.output.find("t.sen:4: ");
  EXPECT_LT(words, longLine) << run.output;
  EXPECT_LT(longLine, variable) << run.output;
  // A text that is not found gives npos, the largest value there is. The two comparisons above
  // fail by themselves when one of the first two lines is missing, but a missing third line would
  // pass them, so it is checked apart.
  EXPECT_NE(variable, std::string::npos) << run.output;

  // Here only the word file is at fault: the templates are reported as having no problems, and the
  // exit code must still be 1.
  ProgramRun onlyWords = Check(checker, std::string(kFixtureWords) + "Q&A\r\n", kFixtureTemplates);
  EXPECT_EQ(onlyWords.exitCode, 1) << onlyWords.output;
  EXPECT_NE(onlyWords.output.find("t.sen: no problems\n"), std::string::npos) << onlyWords.output;
}

TEST(CheckerTest, MoreThanTwoFilesGetTheUsageOnStandardError) {
  ProgramCopy checker(VORBCHECK);
  ProgramRun run = checker.Run({"a.dat", "b.sen", "c"});
  EXPECT_EQ(run.exitCode, 1);
  // None of the three files exists, yet neither stream says so: the number of arguments alone
  // decides.
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors,
            "Usage: vorbcheck [WORDFILE [TEMPLATEFILE]]\n"
            "       vorbcheck --dictionary [DICTIONARY]\n");
}

TEST(CheckerTest, CorrectFilesPass) {
  struct {
    std::string words, templates;
  } const rows[] = {
      {kFixtureWords, kFixtureTemplates},
      // A forcing line naming the first template, and one naming the last.
      {kFixtureWords, "-\nGo.\n-\nStop!\n:DO-1\n:END\n"},
      {kFixtureWords, ":DO-2\n-\nGo.\n-\nStop!\n:END\n"},
      // Only the last text line closes the template; markers meant as markers.
      {kFixtureWords, "-\n:@=NOUN\nThe @ sleeps\nand snores.\n:END\n"},
      {InsertAfter(InsertAfter(kFixtureWords, ":NOUN", "* robot").words, ":ADVERB", "like [^ %")
           .words,
       kFixtureTemplates},
      {InsertAfter(kFixtureWords, ":NAME", "& Junior").words, kFixtureTemplates},
  };
  for (const auto& row : rows) {
    ProgramCopy checker(VORBCHECK);
    ProgramRun run = Check(checker, row.words, row.templates);
    EXPECT_EQ(run.exitCode, 0) << row.templates << run.output;
    // The whole output is compared, so a remark that leaves the exit code at 0 would be noticed as
    // well.
    EXPECT_EQ(run.output, "w.dat: no problems\nt.sen: no problems\n") << row.templates;
  }
}

TEST(CheckerTest, TheShippedDataTheGoldenFixturesAndTheChoosersFilesPass) {
  ProgramCopy checker(VORBCHECK);
  checker.CopyFiles(SHIPPED_DATA_DIR, {"vorbgen.dat", "vorbgen.sen", "Vorbgen.Dct"});
  // Without arguments the checker falls back to the files with the standard names, which were just
  // copied beside it.
  ProgramRun shipped = checker.Run({});
  EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
  for (const char* words :
       {"vorbgen.dat", "vorbsift_small_dictionary.tmp", "vorbsift_small_dictionary_late.tmp",
        "vorbsift_crowded_dictionary.tmp"}) {
    ProgramRun run = checker.Run(
        {std::string(GOLDEN_DIR) + "/" + words, std::string(GOLDEN_DIR) + "/vorbgen.sen"});
    EXPECT_EQ(run.exitCode, 0) << words << "\n" << run.output;
  }
  // The chooser is put into the directory that already holds the shipped word file and dictionary,
  // because it needs both. It writes its target beside itself, which is where the checker then
  // finds "new.dat".
  std::string chooser = checker.Add(VORBSIFT);
  ProgramRun sifted = checker.Run({"new.dat"}, {.program = chooser});
  // An assertion that stops the test, since without the chooser's file the check below would say
  // nothing about the chooser.
  ASSERT_EQ(sifted.exitCode, 0) << sifted.output << sifted.errors;
  ProgramRun run = checker.Run({"new.dat", "vorbgen.sen"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(CheckerTest, AFileThatCannotBeReadIsNamedWithItsKind) {
  ProgramCopy checker(VORBCHECK);
  checker.dir.Write("w.dat", kFixtureWords);
  checker.dir.Write("t.sen", kFixtureTemplates);
  // A directory does exist, so a test for existence alone would let it through; it has to be
  // reported with a reason of its own.
  std::filesystem::create_directory(checker.dir.File("sub"));
  struct {
    std::vector<std::string> arguments;
    std::string file, kind, reason;
  } const rows[] = {
      {{"gone.dat", "t.sen"}, "gone.dat", "word file", "No such file or directory"},
      {{"sub", "t.sen"}, "sub", "word file", "Is a directory"},
      {{"w.dat", "gone.sen"}, "gone.sen", "template file", "No such file or directory"},
      {{"w.dat", "sub"}, "sub", "template file", "Is a directory"},
  };
  for (const auto& row : rows) {
    ProgramRun run = checker.Run(row.arguments);
    EXPECT_EQ(run.exitCode, 1) << row.file;
    // The output names the file just as it was given, while standard error, checked below, gives
    // the full path and the program's name.
    std::string told = row.file + ": cannot read the " + row.kind + ": " + row.reason + "\n";
    EXPECT_NE(run.output.find(told), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("missing!"), std::string::npos) << run.output;
    EXPECT_EQ(run.errors, "vorbcheck: cannot open " + row.kind + " " + checker.dir.File(row.file) +
                              ": " + row.reason + "\n");
  }
  // The other file is still checked.
  ProgramRun run = checker.Run({"sub", "t.sen"});
  // The sections that could not be read must not be told as empty at every keyword, so the
  // template file comes out without problems.
  EXPECT_NE(run.output.find("t.sen: no problems\n"), std::string::npos) << run.output;
}

TEST(CheckerTest, EachDictionaryMistakeIsToldAtItsLine) {
  const std::string good =
      "1 goat\r\n2 goats\r\n4 run\r\n8 fast\r\n16 odd\r\n32 running\r\n64 Wow\r\n";
  struct {
    std::string dictionary;
    std::vector<std::string> lines;  // the problem lines, in order
  } const rows[] = {
      {good + "5word\r\n\r\n3 x\r\nalone here\r\n",
       {"d.dct:8: line 8 does not begin with a number: \"5word\"",
        "d.dct:11: line 11 does not begin with a number: \"alone here\""}},
      {good + "99999999999 big\r\n", {"d.dct:8: line 8 does not begin with a number"}},
      {good + "1 a word that is far too long\r\n",
       {"d.dct:8: word longer than 21 characters becomes \"a word that is far to\""}},
      {good + "3\r\n", {"d.dct:8: entry without a word"}},
      {"1 goat\r\n2 goats\r\n", {"d.dct: no entry serves :VERB"}},
      {":NOUN\r\ngoat\r\n:END\r\n", {"d.dct:1: this does not look like a dictionary"}},
  };
  for (const auto& row : rows) {
    ProgramCopy checker(VORBCHECK);
    checker.dir.Write("d.dct", row.dictionary);
    ProgramRun run = checker.Run({"--dictionary", "d.dct"});
    EXPECT_EQ(run.exitCode, 1) << row.dictionary << run.output;
    std::size_t previous = 0;
    for (const std::string& line : row.lines) {
      // Each search starts where the last one succeeded, so the lines must come in the order of
      // the row. After a failed search the old position is kept, and the remaining lines are still
      // looked for.
      std::size_t at = run.output.find(line, previous);
      EXPECT_NE(at, std::string::npos) << line << "\n" << run.output;
      previous = at == std::string::npos ? previous : at;
    }
  }
}

TEST(CheckerTest, TheShippedDictionaryPassesWithItsCounts) {
  ProgramCopy checker(VORBCHECK);
  checker.CopyFiles(SHIPPED_DATA_DIR, {"Vorbgen.Dct"});
  // Without a file it checks the dictionary the chooser would read: this one.
  ProgramRun run = checker.Run({"--dictionary"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The number of words found is left open, as it depends on the shipped dictionary; only the room
  // of 400 entries is fixed.
  EXPECT_NE(run.output.find("Vorbgen.Dct: :NOUN "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" words for 400 entries\n"), std::string::npos) << run.output;
  EXPECT_TRUE(run.output.ends_with("Vorbgen.Dct: no problems\n")) << run.output;
}

TEST(CheckerTest, TheChooserNamesTheLineItCannotRead) {
  ProgramCopy chooser(VORBSIFT_SCRIPTED);
  chooser.dir.Write("vorbgen.dat", kFixtureWords);
  chooser.dir.Write("Vorbgen.Dct", "1 goat\r\n\r\n2 goats\r\nbig dog\r\n4 run\r\n");
  ProgramRun run = chooser.Run({"new.dat"});
  // The exit code is the number of the runtime error shown at the end of the output. The cause,
  // with file and line, goes to standard error only.
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_TRUE(run.output.ends_with("Runtime error 106.\r\n")) << run.output;
  EXPECT_EQ(run.errors, "vorbsift-scripted: cannot read dictionary " +
                            chooser.dir.File("Vorbgen.Dct") +
                            ": line 4 does not begin with a number: \"big dog\"\n");
}

}  // namespace
}  // namespace vorbix
