// The shipped programs as a Unix user meets them: help and version options, errors named on
// standard error, a seed for repeatable runs, LF line ends and the user's own directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/version.h"
#include "tests/e2e/generator_copy.h"
#include "tests/e2e/program_copy.h"
#include "tests/e2e/run_program.h"

namespace vorbix {
namespace {

namespace fs = std::filesystem;

// Each entry is a number and a word. The tests follow "dog" from here through the word file that
// vorbsift writes into the quotes of vorbgen.
constexpr const char* kDictionary = "1 dog\r\n4 gladly\r\n";

// The three shipped programs copied into one directory, as an install lays them out.
struct Install : ProgramCopy {
  // All three must lie side by side: vorbmix starts the vorbsift of its own directory, and the
  // programs look there for their data files.
  Install() : ProgramCopy(VORBGEN) {
    Add(VORBSIFT);
    Add(VORBMIX);
  }

  // Picks one of the programs by its file name. This overload hides the one of the base, so a test
  // that needs another request field, such as outputOnTerminal, calls ProgramCopy::Run by its full
  // name.
  ProgramRun Run(const std::string& name, std::vector<std::string> arguments,
                 std::vector<std::string> environment = {}, std::string cwd = "") const {
    return ProgramCopy::Run(std::move(arguments), {.program = dir.File(name),
                                                   .workingDirectory = std::move(cwd),
                                                   .environment = std::move(environment)});
  }
};

// Drops every carriage return, not just those before a line feed, so a comparison with the result
// also shows that no lone one is left.
std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// Compares the directory listing before and after each call; since the install is shared by all
// cases, a file left by one of them would fail it at once.
TEST(UnixOptionsTest, HelpAndVersionAnswerWithoutTouchingAnyFile) {
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    // For --version this is the whole first line with its bare line feed; for help only the
    // opening words are fixed, so the text below them may change freely.
    const char* expected;  // the start of standard output
  };
  // The row with "/Q3" before "--version" shows that the option also answers after another
  // argument, and in place of the quotes.
  const Case cases[] = {
      {"vorbgen", {"--help"}, "Usage: vorbgen"},
      {"vorbgen", {"-h"}, "Usage: vorbgen"},
      {"vorbgen", {"/Q3", "--version"}, "vorbgen (Vorbix) " VORBIX_VERSION "\n"},
      {"vorbsift", {"--help"}, "Usage: vorbsift"},
      {"vorbsift", {"-h"}, "Usage: vorbsift"},
      {"vorbsift", {"/?"}, "Usage: vorbsift"},
      {"vorbsift", {"--version"}, "vorbsift (Vorbix) " VORBIX_VERSION "\n"},
      {"vorbmix", {"--help"}, "Usage: vorbmix"},
      {"vorbmix", {"-h"}, "Usage: vorbmix"},
      {"vorbmix", {"--version"}, "vorbmix (Vorbix) " VORBIX_VERSION "\n"},
  };
  Install install;  // no data files: an answer must not need any
  std::vector<std::string> before = install.dir.Entries();
  for (const Case& c : cases) {
    ProgramRun run = install.Run(c.program, c.arguments);
    // The last argument is the option under test, so it names the case.
    std::string label = std::string(c.program) + " " + c.arguments.back();
    EXPECT_EQ(run.exitCode, 0) << label;
    EXPECT_TRUE(run.output.starts_with(c.expected)) << label << "\n" << run.output;
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << label;
    EXPECT_EQ(run.errors, "") << label;
    EXPECT_EQ(install.dir.Entries(), before) << label;
  }
}

// The word file and the dictionary are both present, so the option is the only reason left to
// fail. Without the refusal an argument such as "-x" could be taken for the name of the target
// file.
TEST(UnixOptionsTest, TheChooserRefusesEveryOtherOptionAndCreatesNothing) {
  Install install;
  install.dir.Write("vorbgen.dat", kFixtureWords);
  install.dir.Write("Vorbgen.Dct", kDictionary);
  std::vector<std::string> before = install.dir.Entries();
  // A lone "-" is refused as well, and "--HELP" shows that the long options must be in small
  // letters.
  for (const char* option : {"-x", "--output", "-", "--HELP"}) {
    ProgramRun run = install.Run("vorbsift", {option});
    EXPECT_EQ(run.exitCode, 1) << option;
    EXPECT_EQ(run.output, "") << option;
    EXPECT_NE(run.errors.find(std::string("vorbsift: unknown option ") + option), std::string::npos)
        << option << run.errors;
    EXPECT_EQ(install.dir.Entries(), before) << option;
  }
}

// Each case starts from a complete install and takes one file away, then checks the old message on
// standard output, the named error on standard error and the exit code together.
TEST(NamedErrorTest, EachMissingFileIsNamedWithItsPathAndReason) {
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    const char* missing;    // the data file left out
    const char* stdoutEnd;  // what standard output still says
    int exitCode;
    // A '%' marks where the install's path goes, because the directory is known only at run time.
    const char* error;  // standard error, after the directory of the install
  };
  // In the "/W:mine.dat" row the requested file never existed, and the error gives its name in
  // capitals because that is the name the program tried to open. The default word file is removed
  // there too.
  const Case cases[] = {
      {"vorbgen",
       {},
       "vorbgen.dat",
       "\"VORBGEN.DAT\" word file missing!\r\n\r\n",
       1,
       "vorbgen: cannot open word file %vorbgen.dat: No such file or directory\n"},
      {"vorbgen",
       {"/W:mine.dat"},
       "vorbgen.dat",
       "\"MINE.DAT\" word file missing!\r\n\r\n",
       1,
       "vorbgen: cannot open word file %MINE.DAT: No such file or directory\n"},
      {"vorbgen",
       {},
       "vorbgen.sen",
       "\"VORBGEN.SEN\" word file missing!\r\n\r\n",
       1,
       "vorbgen: cannot open template file %vorbgen.sen: No such file or directory\n"},
      {"vorbsift",
       {"new.dat"},
       "Vorbgen.Dct",
       "Runtime error 002.\r\n",
       2,
       "vorbsift: cannot open dictionary %Vorbgen.Dct: No such file or directory\n"},
      {"vorbsift",
       {"new.dat"},
       "vorbgen.dat",
       "\"VORBGEN.DAT\" word file missing!\r\n\r\n",
       1,
       "vorbsift: cannot open word file %vorbgen.dat: No such file or directory\n"},
      {"vorbmix",
       {"0", "1"},
       "vorbgen.dat",
       "",
       1,
       "vorbmix: cannot copy word file %vorbgen.dat: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    // A new install for each case, so that a file removed for one is back for the next.
    Install install;
    install.dir.Write("vorbgen.dat", kFixtureWords);
    install.dir.Write("vorbgen.sen", kFixtureTemplates);
    install.dir.Write("Vorbgen.Dct", kDictionary);
    fs::remove(install.dir.File(c.missing));
    ProgramRun run = install.Run(c.program, c.arguments);
    std::string expected = c.error;
    // With the install in /tmp/x, "%vorbgen.dat" becomes "/tmp/x/vorbgen.dat".
    expected.replace(expected.find('%'), 1, install.dir.path() + "/");
    EXPECT_EQ(run.errors, expected) << c.program << " " << c.missing;
    // Only the end is compared, as the programs may print something before it. The empty text of
    // the vorbmix row matches any output.
    EXPECT_TRUE(run.output.ends_with(c.stdoutEnd)) << c.program << " " << c.missing << run.output;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.program << " " << c.missing;
  }
}

TEST(NamedErrorTest, AnUnreadableWordFileGivesTheSystemsReason) {
  Install install;
  install.dir.Write("vorbgen.sen", kFixtureTemplates);
  // A directory in place of the file exists but cannot be read, even by root, for whom a file with
  // its permissions removed would still open.
  fs::create_directory(install.dir.File("vorbgen.dat"));
  ProgramRun run = install.Run("vorbgen", {});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "vorbgen: cannot open word file " + install.dir.File("vorbgen.dat") +
                            ": Is a directory\n");
}

TEST(NamedErrorTest, APickerWhoseChooserCannotStartSaysSoAndFails) {
  Install install;
  fs::remove(install.dir.File("vorbsift"));
  install.dir.Write("vorbsift", "not a program");
  // The file must be executable: without that permission the start would fail with "Permission
  // denied" before its format was looked at.
  fs::permissions(install.dir.File("vorbsift"), fs::perms::owner_all);
  // The weights "1" and "0" make the picker run the chooser; "0" and "1" would make it copy the
  // word file and never start vorbsift.
  ProgramRun run = install.Run("vorbmix", {"1", "0"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "vorbmix: cannot run the chooser " + install.dir.path() +
                            "/vorbsift: Exec format error\n");
}

// The seed gives the scripted clock of the test twins: the same output for the same seed.
TEST(SeedTest, TheSameSeedRepeatsARunAndMatchesTheScriptedClock) {
  struct Case {
    std::vector<std::string> arguments;
  };
  const Case cases[] = {{{"/Q5"}}, {{"/STREAM", "/MY20"}}, {{"/HAIKU"}}, {{"/SPEECH", "/MY12"}}};
  Install install;
  install.dir.Write("vorbgen.dat", kFixtureWords);
  install.dir.Write("vorbgen.sen", kFixtureTemplates);
  // The twin sits in the same install and so reads the same words and templates, which leaves the
  // source of the clock as the only difference between the runs.
  std::string twin = install.Add(VORBGEN_SCRIPTED);
  for (const Case& c : cases) {
    // The values include zero and a negative number after a blank, so the seed has to be read just
    // as the twin reads its clock, odd forms included.
    for (const char* seed : {"0", "4242", " -1", "8639999"}) {
      ProgramRun first = install.Run("vorbgen", c.arguments, {std::string("VORBIX_SEED=") + seed});
      ProgramRun again = install.Run("vorbgen", c.arguments, {std::string("VORBIX_SEED=") + seed});
      // The twin takes the value through VORBIX_CLOCK, the shipped program through VORBIX_SEED.
      ProgramRun scripted = install.Run(fs::path(twin).filename(), c.arguments,
                                        {std::string("VORBIX_CLOCK=") + seed});
      EXPECT_EQ(first.exitCode, 0);
      EXPECT_EQ(first.output, again.output) << c.arguments[0] << " " << seed;
      EXPECT_EQ(first.output, scripted.output) << c.arguments[0] << " " << seed;
    }
  }
}

// Runs each mode twice with one seed, once with "/lf" added. The fixed seed makes both runs choose
// the same text, so any difference comes from the option.
TEST(LineFeedTest, LfEndsEveryLineWithABareLineFeedAndChangesNothingElse) {
  const std::vector<std::string> runs[] = {{"/Q3"},       {"/STREAM", "/MY15"},         {"/HAIKU"},
                                           {"/Q2", "/A"}, {"/STREAM", "/PR3", "/MY10"}, {"/?"}};
  Install install;
  install.dir.Write("vorbgen.dat", kFixtureWords);
  install.dir.Write("vorbgen.sen", kFixtureTemplates);
  for (const std::vector<std::string>& arguments : runs) {
    std::vector<std::string> withLf = arguments;
    withLf.push_back("/lf");
    ProgramRun crlf = install.Run("vorbgen", arguments, {"VORBIX_SEED=77"});
    ProgramRun lf = install.Run("vorbgen", withLf, {"VORBIX_SEED=77"});
    // Makes sure there was something to convert: if the plain run had no CRLF, the comparison
    // below would hold even for an option that did nothing.
    EXPECT_NE(crlf.output.find("\r\n"), std::string::npos) << arguments[0];
    EXPECT_EQ(lf.output, WithoutCarriageReturns(crlf.output)) << arguments[0];
  }
}

// Every word of the fixture preceded by the colour setting of concealed text, as a word file
// from elsewhere could have it.
std::string ConcealedWords() {
  std::string words;
  std::string_view rest = kFixtureWords;
  // Takes one line per turn and then skips its two end characters; text after the last "\r\n"
  // would be left out.
  for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos;
       rest.remove_prefix(end + 2)) {
    std::string_view line = rest.substr(0, end);
    // Lines that start with ':' are section marks and must stay as they are to be recognised. So
    // ":NOUN" is kept, while "dog" becomes the colour setting followed by "dog".
    words += (line.starts_with(':') ? "" : "\x1b[8m") + std::string(line) + "\r\n";
  }
  return words;
}

// Compares a run to the case's own target with a run to a pipe. The reset is due only when both
// hold: the output contains a colour setting, from a word or from "/A", and it goes to a terminal.
TEST(TerminalResetTest, AnyColourSettingOnATerminalEndsWithTheDefaultAttributes) {
  if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal";
  const std::string reset = "\x1b[0m";
  struct Case {
    const char* label;
    bool concealed;
    std::vector<std::string> arguments;
    bool terminal;
    bool resetAtEnd;
  } const cases[] = {
      {"concealed words", true, {"/Q3"}, true, true},
      {"colour switch", false, {"/Q3", "/A"}, true, true},
      {"no colour", false, {"/Q3"}, true, false},
      {"concealed words to a pipe", true, {"/Q3"}, false, false},
  };
  for (const Case& c : cases) {
    Install install;
    install.dir.Write("vorbgen.dat", c.concealed ? ConcealedWords() : kFixtureWords);
    install.dir.Write("vorbgen.sen", kFixtureTemplates);
    // The reference run: its output goes to a pipe, so it shows the text as it is without any
    // reset.
    ProgramRun piped =
        install.ProgramCopy::Run(c.arguments, {.program = install.dir.File("vorbgen")});
    ProgramRun run = install.ProgramCopy::Run(
        c.arguments, {.program = install.dir.File("vorbgen"), .outputOnTerminal = c.terminal});
    EXPECT_EQ(run.exitCode, 0) << c.label << run.errors;
    // Shows that the setting inside the words really reaches the output, without which the
    // concealed cases would test nothing.
    EXPECT_EQ(run.output.find("\x1b[8m") != std::string::npos, c.concealed) << c.label;
    // The reset is the last output and the only change: the same run to a pipe has none.
    EXPECT_EQ(run.output, piped.output + (c.resetAtEnd ? reset : "")) << c.label << "\n"
                                                                      << run.output;
    EXPECT_FALSE(piped.output.ends_with(reset)) << c.label;
  }
}

// A read-only install used by someone with a directory of their own.
struct UserSetup {
  // The data files go into the install only. The user directory exists but starts empty, so
  // whatever a test finds there was put there by the test or by a program.
  UserSetup() {
    install.dir.Write("vorbgen.dat", kFixtureWords);
    install.dir.Write("vorbgen.sen", kFixtureTemplates);
    install.dir.Write("Vorbgen.Dct", kDictionary);
    fs::create_directories(home.File(".local/share/vorbix"));
    // The current directory of the runs, kept apart from both other places so that a file written
    // to the wrong one shows up.
    fs::create_directory(home.File("work"));
  }
  std::string UserFile(const std::string& name) const {
    return home.File(".local/share/vorbix/" + name);
  }
  ProgramRun Run(const std::string& program, std::vector<std::string> arguments,
                 std::vector<std::string> environment = {}) const {
    // Points the default user directory, .local/share/vorbix under HOME, into the temporary one,
    // so a run never meets the files of whoever runs the tests.
    environment.push_back("HOME=" + home.path());
    return install.Run(program, std::move(arguments), std::move(environment), home.File("work"));
  }

  Install install;
  TempDir home;
};

// Goes through all three programs in turn: the chooser makes a word file, the generator speaks
// from it, and the picker makes its own by either branch. At the end neither the install nor the
// current directory may have gained a file.
TEST(UserDirectoryTest, TheUsersOwnFilesComeFirstAndTheTargetsGoThere) {
  UserSetup user;
  std::vector<std::string> installed = user.install.dir.Entries();
  // The chooser writes into the user directory; the generator finds the result there.
  ProgramRun sifted = user.Run("vorbsift", {"mine.dat"});
  EXPECT_EQ(sifted.exitCode, 0) << sifted.output << sifted.errors;
  EXPECT_TRUE(fs::exists(user.UserFile("mine.dat")));
  // No mine.dat exists in the install, so finding "dog" here means the generator read the one in
  // the user directory.
  EXPECT_NE(user.Run("vorbgen", {"/W:mine.dat", "/Q3"}).output.find("dog"), std::string::npos);
  // Both branches of the picker leave vorbgen.tmp in the user directory.
  for (const char* weights : {"1", "0"}) {
    // Without this the file from the first round would satisfy the check in the second.
    fs::remove(user.UserFile("vorbgen.tmp"));
    // "1" is passed on as "1 0", the branch through the chooser, and "0" as "0 1", the branch that
    // copies the word file.
    ProgramRun picked = user.Run("vorbmix", {weights, weights[0] == '1' ? "0" : "1"});
    EXPECT_EQ(picked.errors, "") << weights;
    EXPECT_TRUE(fs::exists(user.UserFile("vorbgen.tmp"))) << weights;
    EXPECT_EQ(user.Run("vorbgen", {"/W:vorbgen.tmp"}).exitCode, 0) << weights;
  }
  EXPECT_EQ(user.install.dir.Entries(), installed);
  EXPECT_TRUE(fs::is_empty(user.home.File("work")));
}

TEST(UserDirectoryTest, EachPlaceOfTheUserDirectoryIsFoundAndNoneChangesNothing) {
  struct Case {
    const char* label;
    std::vector<std::string> environment;  // besides HOME
    // Null when no user directory is in use, so that the install's own words must appear.
    const char* directory;                 // under HOME where the word file is taken from
  };
  // The VORBIX_HOME row sets XDG_DATA_HOME as well, with both directories present, so it also
  // shows which of the two wins.
  const Case cases[] = {
      {"default", {}, ".local/share/vorbix"},
      {"XDG_DATA_HOME", {"XDG_DATA_HOME=%data"}, "data/vorbix"},
      {"VORBIX_HOME", {"VORBIX_HOME=%own", "XDG_DATA_HOME=%data"}, "own"},
      {"VORBIX_HOME not a directory", {"VORBIX_HOME=%nowhere"}, nullptr},
  };
  for (const Case& c : cases) {
    UserSetup user;
    fs::create_directories(user.home.File("data/vorbix"));
    fs::create_directories(user.home.File("own"));
    std::vector<std::string> environment;
    for (std::string entry : c.environment) {
      // "XDG_DATA_HOME=%data" becomes that name with the full path of "data" under HOME. Each
      // entry must contain one '%', since replace throws when find returns npos.
      entry.replace(entry.find('%'), 1, user.home.path() + "/");
      environment.push_back(entry);
    }
    if (c.directory != nullptr) {
      // Only a word file is written, so the templates still come from the install: each data file
      // is looked up by itself. The fixture words serve as the contrast to "zeppelin".
      user.home.Write(std::string(c.directory) + "/vorbgen.dat",
                      ":NOUN\r\nzeppelin\r\n:PLURAL\r\nzeppelins\r\n:END\r\n");
    }
    std::string output = user.Run("vorbgen", {"/Q4"}, environment).output;
    bool own = output.find("zeppelin") != std::string::npos;
    EXPECT_EQ(own, c.directory != nullptr) << c.label << "\n" << output;
  }
}

// A data file in the user directory that cannot be read (a directory of that name, which
// not even root can read as a file) is the error, named with its path and reason; the
// program's own copy never stands in for it.
TEST(UserDirectoryTest, AnUnreadableFileInTheUserDirectoryIsTheErrorAndNoneStandsIn) {
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    const char* name;    // the file in the user directory that cannot be read
    const char* action;  // what standard error says could not be done with it
  };
  const Case cases[] = {
      {"vorbgen", {"/Q1"}, "vorbgen.dat", "cannot open word file"},
      {"vorbgen", {"/Q1"}, "vorbgen.sen", "cannot open template file"},
      {"vorbsift", {"new.dat"}, "vorbgen.dat", "cannot open word file"},
      {"vorbsift", {"new.dat"}, "Vorbgen.Dct", "cannot open dictionary"},
      {"vorbmix", {"0", "1"}, "vorbgen.dat", "cannot copy word file"},
  };
  for (const Case& c : cases) {
    UserSetup user;
    // UserSetup has put a readable copy of the same name into the install, so a program that fell
    // back to it would run without the expected error.
    fs::create_directory(user.UserFile(c.name));
    ProgramRun run = user.Run(c.program, c.arguments);
    std::string label = std::string(c.program) + " " + c.name;
    EXPECT_EQ(run.errors, std::string(c.program) + ": " + c.action + " " + user.UserFile(c.name) +
                              ": Is a directory\n")
        << label;
    if (std::string(c.program) != "vorbmix") {
      EXPECT_NE(run.exitCode, 0) << label;
    }
    // Neither possible target may be left behind, not even an empty or partly written one.
    EXPECT_FALSE(fs::exists(user.UserFile("new.dat"))) << label;
    EXPECT_FALSE(fs::exists(user.UserFile("vorbgen.tmp"))) << label;
  }
}

// A VORBIX_HOME that names no directory is said by every program, which then goes on with no
// user directory at all.
TEST(UserDirectoryTest, AVorbixHomeThatNamesNoDirectoryIsSaidAndNoneIsUsed) {
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    // Null for vorbgen, which only prints.
    const char* made;  // the file the run makes beside the programs
  };
  const Case cases[] = {
      {"vorbgen", {"/Q1"}, nullptr},
      {"vorbsift", {"new.dat"}, "new.dat"},
      {"vorbmix", {"0", "1"}, "vorbgen.tmp"},
  };
  for (const Case& c : cases) {
    // The first name does not exist and the second is a plain file, which gives the two different
    // reasons expected below.
    for (const char* place : {"nowhere", "a-file"}) {
      UserSetup user;
      user.home.Write("a-file", "not a directory");
      // A word file in the default user directory as bait: if a bad VORBIX_HOME led back to the
      // default place, "zeppelin" could turn up in the output.
      user.home.Write(".local/share/vorbix/vorbgen.dat", ":NOUN\r\nzeppelin\r\n:END\r\n");
      // Run beside the programs: without a user directory, that is where everything is.
      ProgramRun run =
          user.install.Run(c.program, c.arguments,
                           {"HOME=" + user.home.path(), "VORBIX_HOME=" + user.home.File(place)});
      std::string label = std::string(c.program) + " " + place;
      EXPECT_EQ(
          run.errors,
          std::string(c.program) + ": cannot use VORBIX_HOME " + user.home.File(place) + ": " +
              (place == std::string("a-file") ? "Not a directory" : "No such file or directory") +
              "\n")
          << label;
      // The message is only a warning, so the run itself must still succeed with the files beside
      // the programs.
      EXPECT_EQ(run.exitCode, 0) << label << run.output;
      EXPECT_EQ(run.output.find("zeppelin"), std::string::npos) << label;
      if (c.made != nullptr) {
        EXPECT_TRUE(fs::exists(user.install.dir.File(c.made))) << label;
      }
    }
  }
}

// Gives each place a dictionary with a word of its own, so the word that reaches the target file
// tells which dictionary was read.
TEST(UserDirectoryTest, TheDictionaryIsTakenFromTheCurrentThenTheUserThenTheProgramDirectory) {
  struct Case {
    const char* label;
    // There is no flag for the program directory, as UserSetup always puts the "dog" dictionary
    // there.
    bool inCurrent, inUser;
    const char* expectedWord;
  };
  // Each row leaves out the places that come before the expected one and keeps those after it, so
  // a wrong order would bring up another word.
  const Case cases[] = {{"current", true, true, "cat"},
                        {"user", false, true, "emu"},
                        {"program", false, false, "dog"}};
  for (const Case& c : cases) {
    UserSetup user;
    if (c.inCurrent) user.home.Write("work/Vorbgen.Dct", "1 cat\r\n");
    if (c.inUser) user.home.Write(".local/share/vorbix/Vorbgen.Dct", "1 emu\r\n");
    ProgramRun run = user.Run("vorbsift", {"new.dat"});
    EXPECT_EQ(run.exitCode, 0) << c.label << run.output;
    // The target goes to the user directory in every case, wherever the dictionary was found.
    std::string written = user.home.Read(".local/share/vorbix/new.dat");
    for (const char* word : {"cat", "emu", "dog"}) {
      // The line ends on both sides make this match a whole line, so "cat" inside a longer word
      // does not count.
      bool found = written.find(std::string("\r\n") + word + "\r\n") != std::string::npos;
      // Just one of the three words may be present, which also rules out dictionaries being
      // merged. The std::string makes this compare the text and not the pointers.
      EXPECT_EQ(found, word == std::string(c.expectedWord)) << c.label << " " << word;
    }
  }
}

}  // namespace
}  // namespace vorbix
