/*
 * Pins how the command line turns into GeneratorSettings: which switch a word falls to, how
 * numbers are cut, what a later switch undoes and what the usage screen prints. Ordinary cases go
 * through Parse, which expects an Ok status and a silent console. The tests of the usage switch
 * call ParseCommandLine themselves, because there the status ends the run and the console fills.
 * The last test holds the usage screen against HelpLines, so the two texts cannot drift apart
 * unnoticed.
 */
#include "generator/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/fake_console.h"
#include "common/testing/utf8_cut_cases.h"

namespace vorbix {
namespace {

// Both checks are non-fatal, so after a failed parse the caller still gets the settings as far as
// they were filled and its own checks report too. Fit only for arguments that neither end the run
// nor print. Settings start from their defaults on every call, so no case sees another's switches.
GeneratorSettings Parse(std::vector<std::string> arguments) {
  GeneratorSettings settings;
  FakeConsole console;
  EXPECT_TRUE(ParseCommandLine(arguments, settings, console).ok());
  EXPECT_EQ(console.output, "");
  return settings;
}

// Numbers are cut to the width of their setting: /MX300 and /SP300 give 300 - 256 = 44, and /MY-1
// gives 65536 - 1 = 65535. /Q, /P and /PR without a number give 0, and trailing letters are
// dropped, so /Q3X gives 3. A longer word can fall to a shorter switch: /PAUSE acts as /P. Order
// counts where switches share a setting: /STREAM and /SP2 both clear the shuffle count of an
// earlier /S5, while /S5 after /STREAM keeps its 5.
TEST(CommandLineTest, SwitchesSetTheirSettingsInAnyCase) {
  using Args = std::vector<std::string>;
  struct Case {
    Args arguments;
    // A plain function pointer can hold these lambdas because none of them captures anything.
    bool (*holds)(const GeneratorSettings&);
    const char* what;
  } cases[] = {
      {Args{}, [](const GeneratorSettings& s) { return s.quoteCount == 1 && !s.streamMode; },
       "defaults"},
      {Args{"/haiku"}, [](const GeneratorSettings& s) { return s.haikuMode; }, "/haiku"},
      {Args{"/HaIkU"}, [](const GeneratorSettings& s) { return s.haikuMode; }, "/HaIkU"},
      {Args{"/q5"}, [](const GeneratorSettings& s) { return s.quoteCount == 5; }, "/q5"},
      {Args{"/Q"}, [](const GeneratorSettings& s) { return s.quoteCount == 0; }, "/Q"},
      {Args{"/Q3X"}, [](const GeneratorSettings& s) { return s.quoteCount == 3; }, "/Q3X"},
      {Args{"/Q-5"}, [](const GeneratorSettings& s) { return s.quoteCount == -5; }, "/Q-5"},
      {Args{"/P"}, [](const GeneratorSettings& s) { return s.paragraphLength == 0; }, "/P"},
      {Args{"/PAUSE"}, [](const GeneratorSettings& s) { return s.paragraphLength == 0; }, "/PAUSE"},
      {Args{"/PR4"},
       [](const GeneratorSettings& s) { return s.pauseLines == 4 && s.paragraphLength == 5; },
       "/PR4 leaves paragraphs"},
      {Args{"/PR4", "/PR"}, [](const GeneratorSettings& s) { return s.pauseLines == 0; }, "/PR"},
      {Args{"/MX300"}, [](const GeneratorSettings& s) { return s.maxLineLength == 44; }, "/MX300"},
      {Args{"/MY-1"}, [](const GeneratorSettings& s) { return s.maxLines == 65535; }, "/MY-1"},
      {Args{"/SP300"}, [](const GeneratorSettings& s) { return s.leftSpacing == 44; }, "/SP300"},
      {Args{"/STREAM"},
       [](const GeneratorSettings& s) { return s.streamMode && s.shuffleCount == 0; }, "/STREAM"},
      {Args{"/S5", "/STREAM"}, [](const GeneratorSettings& s) { return s.shuffleCount == 0; },
       "/S5 /STREAM"},
      {Args{"/STREAM", "/S5"}, [](const GeneratorSettings& s) { return s.shuffleCount == 5; },
       "/STREAM /S5"},
      {Args{"/S5", "/SP2"},
       [](const GeneratorSettings& s) { return s.shuffleCount == 0 && s.leftSpacing == 2; },
       "/S5 /SP2"},
      {Args{"/SP3", "/SPEECH"},
       [](const GeneratorSettings& s) {
         // /SPEECH turns streaming on as well and clears the left spacing, so /SP3 lasts only when
         // it comes after.
         return s.leftSpacing == 0 && s.speechMode && s.streamMode;
       },
       "/SP3 /SPEECH"},
      {Args{"/SPEECH", "/SP3"}, [](const GeneratorSettings& s) { return s.leftSpacing == 3; },
       "/SPEECH /SP3"},
      {Args{"/STREAM", "/HAIKU"},
       [](const GeneratorSettings& s) { return !s.streamMode && s.haikuMode; }, "/STREAM /HAIKU"},
      {Args{"/HAIKU", "/STREAM"},
       [](const GeneratorSettings& s) { return s.streamMode && s.haikuMode; }, "/HAIKU /STREAM"},
      {Args{"/R", "/NR"}, [](const GeneratorSettings& s) { return !s.repeatMode; }, "/R /NR"},
      {Args{"/A2", "/NA"},
       [](const GeneratorSettings& s) { return !s.ansiEnabled && s.ansiType == AnsiType::Wwiv; },
       "/A2 /NA"},
      {Args{"/NA", "/A1"},
       [](const GeneratorSettings& s) { return s.ansiEnabled && s.ansiType == AnsiType::Normal; },
       "/NA /A1"},
      {Args{"/A"}, [](const GeneratorSettings& s) { return s.ansiEnabled; }, "/A"},
      {Args{"/C2"}, [](const GeneratorSettings& s) { return s.colourSet == 2; }, "/C2"},
      {Args{"/ANGLE", "/NS"}, [](const GeneratorSettings& s) { return s.angleMode && s.noShuffle; },
       "/ANGLE /NS"},
      {Args{"/MIN:-2"}, [](const GeneratorSettings& s) { return s.minimumForm == -2; }, "/MIN:-2"},
      {Args{"/MIX7"},
       [](const GeneratorSettings& s) { return s.minimumForm == 0 && s.maxLineLength == 75; },
       "/MIX7 does nothing"},
      {Args{"/CO9", "/TC0"},
       [](const GeneratorSettings& s) { return s.coherency == 9 && s.topicChange == 0; },
       "/CO9 /TC0"},
      {Args{"/w:mywords.txt"},
       [](const GeneratorSettings& s) { return s.wordFileName == "MYWORDS.TXT"; }, "/w:"},
      {Args{"/W:averyveryverylongname.dat"},
       [](const GeneratorSettings& s) { return s.wordFileName == "AVERYVERYVERYLON"; },
       "/W: cut to 16"},
      {Args{"/W:"}, [](const GeneratorSettings& s) { return s.wordFileName.empty(); }, "/W: alone"},
      {Args{"/X", "/HELP", "word"},
       [](const GeneratorSettings& s) { return s.quoteCount == 1 && !s.haikuMode; }, "ignored"},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(Parse(c.arguments))) << c.what;
}

// /BARE is a whole switch that no other switch takes as its own, and the run learns of it
// before the command line is read, as far as the usage switch lets the arguments be read.
TEST(CommandLineTest, BareIsItsOwnSwitchAndKnownBeforehand) {
  using Args = std::vector<std::string>;
  const struct {
    Args arguments;
    bool bare;
  } cases[] = {
      {Args{"/bare"}, true},        {Args{"/Q3", "/BaRe"}, true}, {Args{"/BAREFOOT"}, false},
      {Args{"/BAR"}, false},        {Args{"BARE"}, false},        {Args{"/BARE", "/?"}, true},
      {Args{"/?", "/BARE"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AsksForBareOutput(c.arguments), c.bare) << c.arguments.back();
  }
  // The full parse has to agree with the early look at the arguments, or the status line and the
  // text would follow different modes.
  EXPECT_TRUE(Parse({"/bare"}).bareOutput);
  EXPECT_FALSE(Parse({"/BAREFOOT"}).bareOutput);
}

TEST(CommandLineTest, TheWordFileNameCutAt16KeepsWholeCharacters) {
  for (const Utf8CutCase& c : Utf8CutCases(16, 'A')) {
    // The limit of 16 applies to the name alone, without the /W: in front of it.
    EXPECT_EQ(Parse({"/W:" + c.text}).wordFileName.str(), c.kept) << c.what;
  }
}

TEST(CommandLineTest, UsageEndsTheRunAndLaterSwitchesAreNeverRead) {
  GeneratorSettings settings;
  FakeConsole console;
  Status status = ParseCommandLine({"/Q5", "/?", "/Q7"}, settings, console);
  // Exit code 0 together with a status that is not ok means the run ends early without having
  // failed. The count of 5 shows that /Q5 took effect before /? and that /Q7 was not reached.
  EXPECT_EQ(status.exitCode(), 0);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(settings.quoteCount, 5);
  EXPECT_EQ(console.output.find('\x1b'), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(console.output.rfind("\r\n" + std::string(kBannerLine) + "\r\n\r\nUsage: VORBGEN", 0),
            0u);
  int lines = 0;
  // Stepping by 2 passes the line end just found, so each one is counted once.
  for (std::size_t at = 0; (at = console.output.find("\r\n", at)) != std::string::npos; at += 2) {
    ++lines;
  }
  EXPECT_EQ(lines, 24);
  EXPECT_NE(console.output.find("\r\n  /W:<F>     : <F>=Specifed word filename [Vorbgen.Dat]\r\n"),
            std::string::npos);

  // /LF anywhere, even after /?, ends the usage screen's lines too.
  using Args = std::vector<std::string>;
  for (const Args& arguments : {Args{"/?", "/lf"}, Args{"/LF", "/?"}}) {
    GeneratorSettings lf;
    FakeConsole lfConsole;
    EXPECT_EQ(ParseCommandLine(arguments, lf, lfConsole).exitCode(), 0);
    std::string expected = console.output;
    // The expected text is the first screen without its carriage returns, so the line ends are the
    // sole difference allowed.
    std::erase(expected, '\r');
    EXPECT_EQ(lfConsole.output, expected) << arguments[0];
  }
}

// The help is the usage screen's own list of switches, not a second description of them,
// with the switches the screen leaves out.
TEST(CommandLineTest, TheHelpHoldsTheUsageScreensListAndTheRest) {
  GeneratorSettings settings;
  FakeConsole console;
  // The help is joined with "\n" below, so the screen needs the same line end for the list to be
  // found in it.
  console.lineEnd = "\n";
  EXPECT_EQ(ParseCommandLine({"/?"}, settings, console).exitCode(), 0);
  std::string screen = console.output;
  // Takes everything from this heading to the end, which leaves out the banner and the usage line
  // above it. Without the heading, substr would throw and the test would fail.
  std::string list = screen.substr(screen.find("Stream parameters:"));

  std::string help;
  for (std::string_view line : HelpLines()) help += std::string(line) + "\n";
  EXPECT_TRUE(help.starts_with("Usage: vorbgen [SWITCH]...\n")) << help;
  EXPECT_NE(help.find("\n" + list), std::string::npos) << help;
  EXPECT_EQ(help.find(kBannerLine), std::string::npos);
  // The line break and two blanks in front tie each switch to the start of a line, and the blank
  // behind it keeps a longer name from matching.
  for (const char* other : {"\n  /LF ", "\n  /BARE ", "\n  -h, --help ", "\n  --version "}) {
    EXPECT_NE(help.find(other), std::string::npos) << other;
  }
}

}  // namespace
}  // namespace vorbix
