// Runs of the three programs on broken data files, awkward targets, closed channels and
// extreme switches: each ends with a clear outcome and loses no file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "common/version.h"
#include "lexicon/word_categories.h"
#include "tests/e2e/generator_copy.h"
#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

namespace fs = std::filesystem;

// Matched against a whole line, so it stands here without a line end.
constexpr const char* kQuoteHeader = "Your Blurbit: (v" VORBIX_VERSION ")";
// Three lines in all: a blank one, the title and another blank one. StreamBody skips just these.
constexpr const char* kStreamHeader = "\r\nVorbix: (v" VORBIX_VERSION ")\r\n\r\n";
constexpr const char* kPausePrompt = "[Pause- Space=Continue, Q=Quit]";
constexpr const char* kRepeatPrompt = "\"Q\"=exit, any other key to continue...";
constexpr const char* kOutputError = "cannot write to standard output";
// Every quote is template 1, which prints one noun.
constexpr const char* kNounTemplate = "-\r\n:@=NOUN\r\n@.\r\n:DO-1\r\n";

std::string Label(const std::vector<std::string>& arguments) {
  std::string label;
  for (const std::string& argument : arguments) label += argument + " ";
  return label;
}

// Counts matches that do not overlap. The part must not be empty: the search would then stay at
// one place and the loop would not end.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

// The text of each quote, its wrapped lines joined again at the blanks they broke at.
std::vector<std::string> QuoteTexts(const std::string& output) {
  std::vector<std::string> quotes;
  // A header line opens a new quote and other text is added to the last one. Blank lines are
  // skipped, as is text before the first header.
  for (const std::string& line : LinesOf(output)) {
    if (line == kQuoteHeader) {
      quotes.emplace_back();
    } else if (!line.empty() && !quotes.empty()) {
      quotes.back() += quotes.back().empty() ? line : " " + line;
    }
  }
  return quotes;
}

// The words of the quotes of a run made with kNounTemplate, without their closing stop.
std::vector<std::string> QuotedNouns(const std::string& output) {
  std::vector<std::string> nouns;
  for (const std::string& quote : QuoteTexts(output)) {
    // The noun is what stands before the last stop and blank: "Goat. " gives "Goat". Without a
    // stop rfind returns npos and the whole text is kept, so a malformed quote shows up in the
    // comparison.
    nouns.push_back(quote.substr(0, quote.rfind(". ")));
  }
  return nouns;
}

std::string Garbage(std::size_t size) {
  // The fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 bytes(7);
  std::string garbage;
  while (garbage.size() < size) garbage += static_cast<char>(bytes() & 0xFF);
  return garbage;
}

// Puts the same words under the header of each category from 1 to kCategoryCount, so no category
// is left out of a case.
std::string Sections(std::string_view words) {
  std::string file;
  for (int category = 1; category <= kCategoryCount; ++category) {
    file += std::string(SectionHeader(category)) + "\r\n" + std::string(words);
  }
  return file;
}

struct WordFileCase {
  const char* name;
  std::string bytes;
};

// The case with NUL bytes passes the length 10 to the string, since a string made from the bare
// literal would end at the first NUL. The long line has 1 << 20 = 1,048,576 characters and is
// followed by a normal word, so reading has to find its way back.
std::vector<WordFileCase> BadWordFiles() {
  std::string manyNouns = ":NOUN\r\n";
  for (int i = 1; i <= 10'000; ++i) manyNouns += "noun" + std::to_string(i) + "\r\n";
  return {
      {"binary garbage", Garbage(20'000)},
      {"NUL bytes", Sections(std::string("go\0at\r\n\0\r\n", 10))},
      {"a 1 MB line", ":NOUN\r\n" + std::string(1 << 20, 'x') + "\r\ngoat\r\n" + Sections("a\r\n")},
      {"only headers", Sections("") + ":END\r\n"},
      {"10,000 words in one section", manyNouns},
      {"no bytes at all", ""},
      {"only comments and blanks", "; nothing here\r\n   \r\n\r\n;\r\n"},
  };
}

TEST(BadWordFileTest, EveryModeEndsWithEachQuoteMadeOrEmpty) {
  const std::vector<std::vector<std::string>> modes = {{},          {"/Q3"},           {"/STREAM"},
                                                       {"/SPEECH"}, {"/HAIKU", "/Q3"}, {"/R"}};
  for (const WordFileCase& bad : BadWordFiles()) {
    // One copy serves all modes of a word file, so a mode that changed the file would spoil the
    // later ones; the check after the loop would show it.
    ProgramCopy generator(VORBGEN_SCRIPTED);
    generator.dir.Write("vorbgen.dat", bad.bytes);
    generator.dir.Write("vorbgen.sen", kFixtureTemplates);
    for (const std::vector<std::string>& mode : modes) {
      std::string label = std::string(bad.name) + " with " + Label(mode);
      // Only "/R" needs both keys: "x" asks for another round and "q" quits.
      ProgramRun run = generator.Run(mode, {.input = "xq"});
      EXPECT_FALSE(run.timedOut) << label;
      EXPECT_EQ(run.exitCode, 0) << label;
      EXPECT_EQ(run.errors, "") << label;
      bool stream = !mode.empty() && mode[0].starts_with("/S");
      // One quote without switches, two for "/R" with the keys above, three where "/Q3" is given.
      // The value is not used for the stream modes, which have no quote headers.
      std::size_t quotes = mode.empty() ? 1 : mode[0] == "/R" ? 2 : 3;
      if (stream) {
        EXPECT_TRUE(run.output.starts_with(kStreamHeader)) << label;
      } else {
        EXPECT_EQ(Count(run.output, kQuoteHeader), quotes) << label;
      }
    }
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both contents on failure, up to a
    // megabyte each.
    EXPECT_TRUE(generator.dir.Read("vorbgen.dat") == bad.bytes) << bad.name;
  }
}

TEST(BadWordFileTest, LongLinesAreCutAndCrowdedSectionsKeepTheirFirstWords) {
  ProgramCopy generator(VORBGEN_SCRIPTED);
  generator.dir.Write("vorbgen.sen", kNounTemplate);

  generator.dir.Write("vorbgen.dat", ":NOUN\r\n" + std::string(1 << 20, 'x') + "\r\ngoat\r\n");
  ProgramRun run = generator.Run({"/Q30"});
  std::vector<std::string> nouns = QuotedNouns(run.output);
  EXPECT_EQ(nouns.size(), 30u);
  EXPECT_NE(std::find(nouns.begin(), nouns.end(), "Goat"), nouns.end());
  // The line of x is cut to 21 characters, of which the first is printed as a capital.
  EXPECT_NE(std::find(nouns.begin(), nouns.end(), "X" + std::string(20, 'x')), nouns.end());
  // The two nouns of the file are the only ones allowed, so a leftover piece of the long line
  // taken as a word of its own would fail here.
  for (const std::string& noun : nouns) EXPECT_TRUE(noun == "Goat" || noun.size() == 21) << noun;

  std::string manyNouns = ":NOUN\r\n";
  for (int i = 1; i <= 10'000; ++i) manyNouns += "noun" + std::to_string(i) + "\r\n";
  generator.dir.Write("vorbgen.dat", manyNouns);
  run = generator.Run({"/Q200"});
  nouns = QuotedNouns(run.output);
  EXPECT_EQ(nouns.size(), 200u);
  for (const std::string& noun : nouns) {
    // An assertion, not an expectation: stoi in the next step throws when no number follows the
    // four letters.
    ASSERT_TRUE(noun.starts_with("Noun")) << noun;
    // The section keeps its first 400 words, so of noun1 to noun10000 none above 400 may be
    // printed.
    EXPECT_LE(std::stoi(noun.substr(4)), 400) << noun;
  }

  // A control byte is no part of a word.
  generator.dir.Write("vorbgen.dat", std::string(":NOUN\r\ngo\0at\r\n", 14));
  // The length 14 is 7 bytes for the header line and 7 for the word line with its NUL, which would
  // otherwise end the string.
  run = generator.Run({"/Q2"});
  EXPECT_EQ(QuotedNouns(run.output), (std::vector<std::string>(2, "Goat")));
}

TEST(BadTemplateFileTest, AFileBeyondTheStoreIsReadAsFarAsItFitsWithOneWarning) {
  std::string manyTemplates;
  for (int i = 1; i <= 2000; ++i) manyTemplates += "-\r\nTemplate " + std::to_string(i) + ".\r\n";
  // Were this line read, template 1500 would be forced, and the search for "Template 1500" below
  // would find it.
  manyTemplates += ":DO-1500\r\n";  // beyond the limit, so never read
  std::string longFile;
  // Each template takes about 213 bytes in the store, so the byte limit is met after some 300
  // templates, well below the 1000 of the other limit.
  for (int i = 1; longFile.size() < 100 * 1024; ++i) {
    longFile += "-\r\nLine " + std::to_string(i) + " " + std::string(200, 'y') + ".\r\n";
  }
  struct {
    const char* name;
    std::string bytes;
    const char* warning;
  } const cases[] = {
      {"2000 templates", manyTemplates, "holds more than 1000 templates"},
      {"100 KB", longFile, "holds more than 65535 bytes"},
  };
  for (const auto& big : cases) {
    ProgramCopy generator(VORBGEN_SCRIPTED);
    generator.dir.Write("vorbgen.dat", kFixtureWords);
    generator.dir.Write("vorbgen.sen", big.bytes);
    // The first element names its type so that the braces form a list the loop can go through.
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"/Q100"}, {"/STREAM", "/MY40"}}) {
      std::string label = std::string(big.name) + " with " + Label(mode);
      ProgramRun run = generator.Run(mode);
      EXPECT_EQ(run.exitCode, 0) << label;
      EXPECT_FALSE(run.timedOut) << label;
      // One line end on standard error means one warning, even though many lines of the file are
      // left over.
      EXPECT_EQ(Count(run.errors, "\n"), 1u) << label << run.errors;
      EXPECT_NE(run.errors.find(big.warning), std::string::npos) << label << run.errors;
      EXPECT_EQ(run.output.find("Warning"), std::string::npos) << label;
      EXPECT_EQ(run.output.find("Template 1500"), std::string::npos) << label;
      // Steps over the 9 characters of "Template " and reads the number after it; stoi skips white
      // space first and stops at the full stop. The 100 KB file has no such text, so there the
      // loop body does not run.
      for (std::size_t at = 0; (at = run.output.find("Template ", at)) != std::string::npos;) {
        at += 9;
        EXPECT_LE(std::stoi(run.output.substr(at)), 1000) << label;
      }
    }
    EXPECT_TRUE(generator.dir.Read("vorbgen.sen") == big.bytes) << big.name;
  }
}

TEST(BadTemplateFileTest, UndefinedVariablesAndUnknownKeywordsLeaveNoMarkers) {
  ProgramCopy generator(VORBGEN_SCRIPTED);
  generator.dir.Write("vorbgen.dat", kFixtureWords);
  // Unknown keywords keep the default word; variables that no line defines stay empty.
  generator.dir.Write("vorbgen.sen",
                      "-\r\n:@=ADJECTIVE\r\n:#=FOO\r\n:BOGUS LINE\r\n:X=NOUN\r\n:$= NOUN\r\n"
                      "<@><#><$><%><&><*><[%><[&>.\r\n:DO-1\r\n");
  ProgramRun run = generator.Run({"/Q20"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  std::vector<std::string> quotes = QuoteTexts(run.output);
  EXPECT_EQ(quotes.size(), 20u);
  for (const std::string& quote : quotes) {
    // None of the characters that mark a variable or an article may be left in the printed text.
    EXPECT_EQ(quote.find_first_of("@#$%&*["), std::string::npos) << quote;
    // The variables %, & and * are empty and give "<>". The forms "[%" and "[&" still print their
    // article, so "a " stands there with no word after it.
    EXPECT_TRUE(quote.ends_with("><><><><a ><a >. ")) << quote;
    // Exactly three empty pairs: a fourth would mean that @, # or $ had lost its word.
    EXPECT_EQ(Count(quote, "<>"), 3u) << quote;
  }
}

// Three categories with one word each, so a test can tell words kept from this file from words
// taken from the dictionary.
constexpr const char* kChooserWords = ":PREP\r\nunder\r\n:NOUN\r\ngoat\r\n:PLURAL\r\ngoats\r\n";
constexpr const char* kOldTarget = "the old target\r\n";

// The chooser with its word file and an existing target beside it.
struct ChooserCopy : ProgramCopy {
  // No dictionary is written here. Tests that need one add "Vorbgen.Dct" themselves, and the case
  // without one relies on its absence.
  ChooserCopy() : ProgramCopy(VORBSIFT_SCRIPTED) {
    dir.Write("vorbgen.dat", kChooserWords);
    dir.Write("new.dat", kOldTarget);
  }
};

// In the first case "5word" is not a number, and the run fails only after it has begun to load.
// The last case spells the word file's name in other capitals, so the refusal has to ignore case.
TEST(BadDictionaryTest, FailuresEndWithTheirCodeAndLeaveTheTargetAsItWas) {
  struct {
    const char* name;
    const char* dictionary;  // nullptr: none
    const char* target;
    int exitCode;
    const char* outputEnd;
  } const cases[] = {
      {"a bad number", "1 dog\r\n5word\r\n", "new.dat", 106,
       "(This can take a little time)\r\nRuntime error 106.\r\n"},
      {"no dictionary", nullptr, "new.dat", 2,
       "(This can take a little time)\r\nRuntime error 002.\r\n"},
      {"a target in a missing directory", "1 dog\r\n", "nodir/new.dat", 1,
       "\r\nUsage: VORBSIFT <filename>\r\n"},
      {"the word file as target", "1 dog\r\n", "VorbGen.Dat", 1, " is an invalid target file.\r\n"},
  };
  for (const auto& bad : cases) {
    ChooserCopy chooser;
    if (bad.dictionary != nullptr) chooser.dir.Write("Vorbgen.Dct", bad.dictionary);
    // Taken after the dictionary is written and before the run, so a temporary file left behind by
    // the failed run shows as a difference.
    std::vector<std::string> before = chooser.Entries();
    ProgramRun run = chooser.Run({bad.target});
    EXPECT_EQ(run.exitCode, bad.exitCode) << bad.name;
    EXPECT_TRUE(run.output.ends_with(bad.outputEnd)) << bad.name << "\n" << run.output;
    EXPECT_EQ(chooser.dir.Read("new.dat"), kOldTarget) << bad.name;
    EXPECT_EQ(chooser.dir.Read("vorbgen.dat"), kChooserWords) << bad.name;
    EXPECT_EQ(chooser.Entries(), before) << bad.name;
  }
}

TEST(BadDictionaryTest, ACategoryWithoutCandidatesKeepsTheWordFilesWords) {
  ChooserCopy chooser;
  chooser.dir.Write("Vorbgen.Dct", "1 dog\r\n");  // nouns only
  ProgramRun run = chooser.Run({"new.dat"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string written = chooser.dir.Read("new.dat");
  // The dictionary has one noun, so it fills the section repeatedly and stands where "goat" would
  // have been.
  EXPECT_NE(written.find(":NOUN\r\n; Max: 400\r\ndog\r\ndog\r\n"), std::string::npos);
  // No candidate exists for this category, so the word file's only entry is kept, and just once.
  EXPECT_NE(written.find(":PLURAL\r\n; Max: 200\r\ngoats\r\n\r\n\r\n"), std::string::npos);
  // Neither the dictionary nor the word file has a verb, so the section consists of its header and
  // limit alone.
  EXPECT_NE(written.find(":VERB\r\n; Max: 200\r\n\r\n\r\n"), std::string::npos);
}

// Makes a file or directory unwritable: by its mode bits, or for root, who ignores them, by
// the file system's immutable flag. Undone when it goes out of scope.
class Unwritable {
 public:
  explicit Unwritable(std::string path) : path_(std::move(path)) {
    if (geteuid() != 0) {
      // The old mode is saved before the change, for the destructor to put back. This form of
      // permissions throws on failure, so made_ is set only after a change that worked.
      mode_ = fs::status(path_).permissions();
      fs::permissions(path_, mode_ & ~(fs::perms::owner_write | fs::perms::group_write |
                                       fs::perms::others_write));
      made_ = true;
    } else {
      // For root the outcome depends on the file system, and an exit code other than 0 leaves both
      // flags false. The path stands between single quotes in the command, so it must not contain
      // one.
      immutable_ = made_ = std::system(("chattr +i '" + path_ + "' 2>/dev/null").c_str()) == 0;
    }
  }
  ~Unwritable() {
    // The flag has to go before the test directory is cleaned up, since an immutable file or
    // directory cannot be deleted, not even by root.
    if (immutable_) {
      [[maybe_unused]] int ignored = std::system(("chattr -i '" + path_ + "'").c_str());
    } else if (made_) {
      fs::permissions(path_, mode_);
    }
  }
  // False when the lock did not take hold; a test must ask before it relies on it.
  bool made() const { return made_; }

 private:
  std::string path_;
  // Holds a real mode only in the branch for ordinary users; the root branch does not read it.
  fs::perms mode_ = fs::perms::none;
  bool made_ = false;
  // Tells the destructor which of the two ways has to be undone.
  bool immutable_ = false;
};

// Replacing a file by a rename needs write permission on the directory, not on the file. Hence the
// cases cover both: a directory that takes no new name, and a target that is itself read-only in a
// directory that would allow the replacement.
TEST(BadDictionaryTest, AnUnwritableTargetOrDirectoryIsNeverChanged) {
  struct {
    const char* name;
    bool directory;  // else the target itself is unwritable
    const char* target;
    int exitCode;
    const char* outputEnd;
  } const cases[] = {
      {"a new target in a read-only directory", true, "other.dat", 1,
       "\r\nUsage: VORBSIFT <filename>\r\n"},
      {"an existing target in a read-only directory", true, "new.dat", 1,
       "\r\nUsage: VORBSIFT <filename>\r\n"},
      {"a read-only target", false, "new.dat", 1, "\r\nUsage: VORBSIFT <filename>\r\n"},
  };
  for (const auto& bad : cases) {
    ChooserCopy chooser;
    chooser.dir.Write("Vorbgen.Dct", "1 dog\r\n");
    std::vector<std::string> before = chooser.Entries();
    // Declared outside the block so that the result outlives the lock.
    ProgramRun run;
    {
      // The lock covers only the run. The checks and the removal of the test directory come after
      // it has been undone.
      Unwritable lock(bad.directory ? chooser.dir.path() : chooser.dir.File("new.dat"));
      // This leaves the whole test, so the remaining cases are not tried either.
      if (!lock.made()) GTEST_SKIP() << "this file system cannot make a file unwritable for root";
      run = chooser.Run({bad.target});
    }
    EXPECT_EQ(run.exitCode, bad.exitCode) << bad.name;
    EXPECT_TRUE(run.output.ends_with(bad.outputEnd)) << bad.name << "\n" << run.output;
    EXPECT_EQ(chooser.dir.Read("new.dat"), kOldTarget) << bad.name;
    EXPECT_EQ(chooser.Entries(), before) << bad.name;
  }
}

// The picker's exit code is 0 only when it made the word file: 1 when the chooser could not
// be started, else the chooser's own.
TEST(BadPickerTest, AChooserThatIsMissingCannotStartOrFailsLosesNoFile) {
  constexpr const char* kOldWords = "old words\r\n";
  struct {
    const char* name;
    bool install;
    // Used only when the chooser is installed; mode 0644 lacks the execute bit.
    fs::perms permissions;
    int exitCode;
  } const cases[] = {
      {"a missing chooser", false, fs::perms(0755), 1},
      {"a chooser that cannot be run", true, fs::perms(0644), 1},
      {"a chooser that fails", true, fs::perms(0755), 106},
  };
  for (const auto& bad : cases) {
    ProgramCopy picker(VORBMIX_SCRIPTED);
    picker.dir.Write("vorbgen.dat", kChooserWords);
    picker.dir.Write("vorbgen.tmp", kOldWords);
    picker.dir.Write("Vorbgen.Dct", "dog\r\n");  // no number: the chooser ends with 106
    if (bad.install) {
      // Added under the plain name "vorbsift", unlike the name "vorbsift-scripted" that the
      // chooser has in its own copy.
      picker.Add(VORBSIFT_SCRIPTED, "vorbsift");
      fs::permissions(picker.dir.File("vorbsift"), bad.permissions);
    }
    std::vector<std::string> before = picker.Entries();
    // With these arguments the picker goes to the chooser; "0" and "1" the other way round draw
    // the copy.
    ProgramRun run = picker.Run({"1", "0"});
    EXPECT_EQ(run.exitCode, bad.exitCode) << bad.name;
    EXPECT_FALSE(run.timedOut) << bad.name;
    // A chooser that never started leaves the output empty. One that ran passes its own error text
    // and its code 106 through the picker.
    bool failed = run.output.ends_with("Runtime error 106.\r\n");
    EXPECT_TRUE(run.output.empty() || failed) << bad.name << "\n" << run.output;
    // The picker's earlier result must survive all three failures, since only a successful run may
    // replace it.
    EXPECT_EQ(picker.dir.Read("vorbgen.tmp"), kOldWords) << bad.name;
    EXPECT_EQ(picker.dir.Read("vorbgen.dat"), kChooserWords) << bad.name;
    EXPECT_EQ(picker.Entries(), before) << bad.name;
  }
}

TEST(ClosedChannelTest, AClosedStandardOutputIsAnErrorOnStandardError) {
  ProgramCopy generator(VORBGEN_SCRIPTED);
  generator.dir.Write("vorbgen.dat", kFixtureWords);
  generator.dir.Write("vorbgen.sen", kFixtureTemplates);
  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{}, {"/STREAM"}, {"/HAIKU"}, {"/?"}, {"/W:missing.dat"}}) {
    ProgramRun run = generator.Run(mode, {.closeOutput = true});
    EXPECT_EQ(run.exitCode, 1) << Label(mode);
    // Zero means that the program ended by itself with its code and was not killed by a broken
    // pipe signal.
    EXPECT_EQ(run.signal, 0) << Label(mode);
    // A missing word file is named on its own line besides.
    EXPECT_EQ(Count(run.errors, "\n"), mode == std::vector<std::string>{"/W:missing.dat"} ? 2u : 1u)
        << Label(mode) << run.errors;
    EXPECT_EQ(Count(run.errors, kOutputError), 1u) << Label(mode) << run.errors;
  }
  // No quote is asked for, so nothing is written and the closed output does not matter.
  EXPECT_EQ(generator.Run({"/Q0"}, {.closeOutput = true}).exitCode, 0);

  // The chooser's progress shows as it goes, so it ends at its first line, before any work,
  // and leaves nothing behind.
  ChooserCopy chooser;
  chooser.dir.Write("Vorbgen.Dct", "1 dog\r\n2 cats\r\n4 sing\r\n");
  std::vector<std::string> before = chooser.Entries();
  ProgramRun run = chooser.Run({"closed.dat"}, {.closeOutput = true});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find(kOutputError), std::string::npos) << run.errors;
  EXPECT_EQ(chooser.Entries(), before);
}

TEST(ClosedChannelTest, TheEndOfInputAtAPromptAnswersQuit) {
  ProgramCopy generator(VORBGEN_SCRIPTED);
  generator.dir.Write("vorbgen.dat", kFixtureWords);
  generator.dir.Write("vorbgen.sen", kFixtureTemplates);
  // No input is given, so the first prompt meets the end of input. A single prompt in the output
  // shows that the run stopped there and did not ask again.
  ProgramRun paused = generator.Run({"/PR1", "/STREAM"});
  EXPECT_EQ(paused.exitCode, 0);
  EXPECT_FALSE(paused.timedOut);
  EXPECT_EQ(Count(paused.output, kPausePrompt), 1u) << paused.output;

  ProgramRun repeated = generator.Run({"/R"});
  EXPECT_EQ(repeated.exitCode, 0);
  EXPECT_FALSE(repeated.timedOut);
  // The first quote is made before the prompt, and the end of input prevents a second one.
  EXPECT_EQ(Count(repeated.output, kQuoteHeader), 1u);
  EXPECT_EQ(Count(repeated.output, kRepeatPrompt), 1u);
}

// Gives 0 for output without lines.
std::size_t LongestLine(const std::string& output) {
  std::size_t longest = 0;
  for (const std::string& line : LinesOf(output)) longest = std::max(longest, line.size());
  return longest;
}

// The lines of a stream between its header and its closing line end.
std::vector<std::string> StreamBody(const std::string& output) {
  std::vector<std::string> lines = LinesOf(output);
  // Three header lines and the closing one are cut off, so fewer than four lines leave nothing to
  // return and would put the start past the end. Exactly four give an empty body.
  if (lines.size() < 4) return {};
  return std::vector<std::string>(lines.begin() + 3, lines.end() - 1);
}

TEST(HugeSwitchTest, NumbersBeyondTheirWidthsStillGiveARunThatEnds) {
  ProgramCopy generator(VORBGEN_SCRIPTED);
  generator.dir.Write("vorbgen.dat", kFixtureWords);
  generator.dir.Write("vorbgen.sen", kFixtureTemplates);
  struct {
    std::vector<std::string> arguments;
    // A plain function pointer is enough, as the lambdas below capture nothing. For the first case
    // the count works out as 99999999 - 1525 * 65536 = 57599, which as a signed 16-bit number is
    // -7937.
    bool (*holds)(const std::string& output);
  } const cases[] = {
      // 99999999 keeps its low 16 bits, a negative count: no quote at all.
      {{"/Q99999999"}, [](const std::string& output) { return output.empty(); }},
      {{"/STREAM", "/MX-1", "/MY30"},
       [](const std::string& output) {
         // The lines must go beyond 75 characters but stay within 255.
         return LongestLine(output) > 75 && LongestLine(output) <= 255;
       }},
      {{"/STREAM", "/P65536", "/MY60"},
       [](const std::string& output) {
         std::vector<std::string> body = StreamBody(output);
         // The size is checked too, because none_of is true for an empty body and would then prove
         // nothing.
         return body.size() >= 50 &&
                std::none_of(body.begin(), body.end(), [](auto& l) { return l.empty(); });
       }},
      {{"/STREAM", "/SP255", "/P0"},
       [](const std::string& output) {
         std::vector<std::string> body = StreamBody(output);
         // A line has to start with 80 blanks and go on after them, so the 255 asked for may not
         // push the text away. The check for an empty body is needed as all_of is true for one.
         return !body.empty() && std::all_of(body.begin(), body.end(), [](auto& line) {
           return line.size() > 80 && line.starts_with(std::string(80, ' '));
         });
       }},
      {{"/SPEECH", "/CO0", "/TC0"},
       [](const std::string& output) { return output.starts_with(kStreamHeader); }},
      {{"/Q3", "/MX0", "/PR255", "/MY65535"},
       [](const std::string& output) { return Count(output, kQuoteHeader) == 3; }},
  };
  for (const auto& huge : cases) {
    std::string label = Label(huge.arguments);
    ProgramRun run = generator.Run(huge.arguments);
    EXPECT_FALSE(run.timedOut) << label;
    EXPECT_EQ(run.exitCode, 0) << label;
    EXPECT_EQ(run.errors, "") << label;
    // The output is added to the message, since a predicate alone does not show what went wrong.
    EXPECT_TRUE(huge.holds(run.output)) << label << "\n" << run.output;
  }
}

// Each data file in turn is a device or a pipe with no writer: the run ends at once with the
// outcome of an unreadable file, and makes nothing.
TEST(OddInputTest, ADeviceOrAPipeAsAnyInputEndsAtOnceWithAnError) {
  struct {
    const char* program;
    const char* input;
    std::vector<std::string> arguments;
    int exitCode;
    const char* outputEnd;
  } const cases[] = {
      {VORBGEN_SCRIPTED, "vorbgen.dat", {"/Q1"}, 1, "\"VORBGEN.DAT\" word file missing!\r\n\r\n"},
      {VORBGEN_SCRIPTED, "vorbgen.sen", {"/Q1"}, 1, "\"VORBGEN.SEN\" word file missing!\r\n\r\n"},
      {VORBSIFT_SCRIPTED, "Vorbgen.Dct", {"new.dat"}, 5, "time)\r\nRuntime error 005.\r\n"},
      {VORBMIX_SCRIPTED, "vorbgen.dat", {"0", "1"}, 1, ""},  // the copy is drawn
  };
  for (const auto& odd : cases) {
    for (bool pipe : {false, true}) {
      ProgramCopy place(odd.program);
      // All three data files are written for each program, so the one replaced below is the only
      // thing wrong.
      place.dir.Write("vorbgen.dat", kChooserWords);
      place.dir.Write("vorbgen.sen", kNounTemplate);
      place.dir.Write("Vorbgen.Dct", "1 dog\r\n");
      std::string input = place.dir.File(odd.input);
      // The name has to be free first: neither mkfifo nor create_symlink replaces an existing
      // file.
      fs::remove(input);
      if (pipe) {
        // Opening a pipe for reading normally waits for a writer, and none comes here, so a
        // program that simply opened it would hang.
        ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
      } else {
        // This device never comes to an end, so a program that read it as a file would not stop.
        fs::create_symlink("/dev/zero", input);
      }
      std::vector<std::string> before = place.Entries();
      std::string label = std::string(odd.input) + (pipe ? " as a pipe" : " as /dev/zero");
      // The time limit turns a run that hangs into a failed check.
      ProgramRun run = place.Run(odd.arguments, {.timeoutMs = 20'000});
      EXPECT_FALSE(run.timedOut) << label;
      EXPECT_EQ(run.exitCode, odd.exitCode) << label;
      EXPECT_TRUE(run.output.ends_with(odd.outputEnd)) << label << "\n" << run.output;
      EXPECT_EQ(place.Entries(), before) << label;
    }
  }
}

// Targets that the write could not replace are refused before any work.
TEST(OddInputTest, ATargetTheWriteCannotMakeIsRefusedBeforeAnyWork) {
  ChooserCopy chooser;
  chooser.dir.Write("Vorbgen.Dct", "1 dog\r\n");
  std::vector<std::string> before = chooser.Entries();
  // A name longer than the longest a directory holds.
  ProgramRun run = chooser.Run({std::string(256, 'n')});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.output.ends_with("\r\nUsage: VORBSIFT <filename>\r\n")) << run.output;
  // The progress text is missing, which shows that the target was refused before the dictionary
  // was loaded.
  EXPECT_EQ(run.output.find("Loading"), std::string::npos);
  EXPECT_EQ(chooser.Entries(), before);
}

// Control bytes in a downloaded word file never reach the terminal; colours do.
TEST(OddInputTest, TerminalControlInAWordFileIsDropped) {
  // The word contains a title sequence, a cursor query, a clipboard sequence and a colour. The
  // literal is split after \x07 because the "a" of "at" would otherwise be read as another hex
  // digit.
  ProgramCopy generator(VORBGEN_SCRIPTED);
  generator.dir.Write("vorbgen.sen", kNounTemplate);
  generator.dir.Write("vorbgen.dat",
                      ":NOUN\r\ngo\x1b]0;title\x07"
                      "at\x1b[6n\x1b]52;c;aGk=\x1b\\\x1b[01;31m\r\n");
  ProgramRun run = generator.Run({"/Q2"});
  // The first three sequences vanish with their contents, so "go" and "at" join into one word, and
  // only the colour behind it remains.
  EXPECT_EQ(QuotedNouns(run.output), (std::vector<std::string>(2, "Goat\x1b[01;31m")));
}

// Runs on one name at once: a run that says "Done" has left its whole file, whatever the
// others do, and runs that fail never touch the name.
TEST(ConcurrencyTest, RunsOnOneNameNeverLoseAFinishedFile) {
  ChooserCopy chooser;
  chooser.dir.Write("Vorbgen.Dct", "1 dog\r\n2 cats\r\n4 sing\r\n");
  ASSERT_EQ(chooser.Run({"reference.dat"}).exitCode, 0);
  // The file of a run without rivals is the measure for all later ones. This works because the
  // same dictionary gives the same words in every run here.
  const std::string complete = chooser.dir.Read("reference.dat");
  TempDir noDictionary;  // runs from here end with a missing dictionary
  for (int round = 0; round < 15; ++round) {
    // Removed so that the file found at the end of a round was made in that round; a missing file
    // is no error here.
    fs::remove(chooser.dir.File("shared.dat"));
    std::vector<std::future<ProgramRun>> failing;
    for (int i = 0; i < 4; ++i) {
      // The launch policy matters: without it a call may be put off until get(), and the runs
      // would follow one another instead of overlapping. The references captured stay valid,
      // because a future from async waits for its run when it is destroyed.
      failing.push_back(std::async(std::launch::async, [&] {
        return chooser.Run({"shared.dat"}, {.workingDirectory = noDictionary.path()});
      }));
    }
    ProgramRun good = chooser.Run({"shared.dat"});
    // Waits for the failing runs to end before the file is compared, so one that removed or cut it
    // late would still be noticed.
    for (auto& run : failing) EXPECT_EQ(run.get().exitCode, 2) << round;
    ASSERT_EQ(good.exitCode, 0) << round << good.output;
    ASSERT_NE(good.output.find("Done \""), std::string::npos);
    ASSERT_EQ(chooser.dir.Read("shared.dat"), complete) << round;
  }

  // Now all ten runs succeed and write the same name, so whichever finishes last must leave a
  // complete file.
  std::vector<std::future<ProgramRun>> runs;
  for (int i = 0; i < 10; ++i) {
    runs.push_back(std::async(std::launch::async, [&] { return chooser.Run({"fresh.dat"}); }));
  }
  for (auto& run : runs) {
    ProgramRun done = run.get();
    EXPECT_EQ(done.exitCode, 0) << done.output;
  }
  EXPECT_EQ(chooser.dir.Read("fresh.dat"), complete);
  // The exact list of names shows that none of the runs left a temporary file behind.
  EXPECT_EQ(chooser.Entries(),
            (std::vector<std::string>{"Vorbgen.Dct", "fresh.dat", "new.dat", "reference.dat",
                                      "shared.dat", "vorbgen.dat", "vorbsift-scripted"}));
}

}  // namespace
}  // namespace vorbix
