#include "generator/command_line.h"

#include "common/number_reader.h"
#include "common/text_helpers.h"

namespace vorbix {
namespace {

enum class Match { Whole, Prefix };

// One switch test: the argument's upper-cased text, and the value after a prefix. A prefix
// switch does not take an argument that begins with `notWith`, a longer switch of its own.
struct SwitchTest {
  std::string_view text;
  Match match;
  void (*apply)(GeneratorSettings& settings, std::string_view value);
  std::string_view notWith = {};
};

int16_t Number(std::string_view value) {
  return ParseNumber(value);
}
uint8_t LowByte(std::string_view value) {
  return static_cast<uint8_t>(Number(value));
}
uint16_t Word(std::string_view value) {
  return static_cast<uint16_t>(Number(value));
}

constexpr std::string_view kBareSwitch = "/BARE";
constexpr std::string_view kUsageSwitch = "/?";

// The order is behaviour: one argument may pass several tests, and the later ones win.
constexpr SwitchTest kSwitches[] = {
    {"/HAIKU", Match::Whole,
     [](GeneratorSettings& s, std::string_view) {
       s.streamMode = false;
       s.haikuMode = true;
     }},
    {"/STREAM", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.streamMode = true; }},
    {"/SPEECH", Match::Whole,
     [](GeneratorSettings& s, std::string_view) {
       s.streamMode = true;
       s.speechMode = true;
     }},
    {"/R", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.repeatMode = true; }},
    {"/NR", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.repeatMode = false; }},
    {"/NS", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.noShuffle = true; }},
    {"/A", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.ansiEnabled = true; }},
    {"/NA", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.ansiEnabled = false; }},
    {"/A1", Match::Whole,
     [](GeneratorSettings& s, std::string_view) {
       s.ansiType = AnsiType::Normal;
       s.ansiEnabled = true;
     }},
    {"/A2", Match::Whole,
     [](GeneratorSettings& s, std::string_view) {
       s.ansiType = AnsiType::Wwiv;
       s.ansiEnabled = true;
     }},
    {"/C1", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.colourSet = 1; }},
    {"/C2", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.colourSet = 2; }},
    {"/ANGLE", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.angleMode = true; }},
    {"/MIN:", Match::Prefix,
     [](GeneratorSettings& s, std::string_view v) { s.minimumForm = Number(v); }},
    // /PR# is the pause switch, not a paragraph length.
    {"/P", Match::Prefix,
     [](GeneratorSettings& s, std::string_view v) { s.paragraphLength = Word(v); }, "/PR"},
    {"/Q", Match::Prefix,
     [](GeneratorSettings& s, std::string_view v) { s.quoteCount = Number(v); }},
    {"/S", Match::Prefix,
     [](GeneratorSettings& s, std::string_view v) { s.shuffleCount = Number(v); }},
    {"/PR", Match::Prefix,
     [](GeneratorSettings& s, std::string_view v) { s.pauseLines = LowByte(v); }},
    {"/SP", Match::Prefix,
     [](GeneratorSettings& s, std::string_view v) { s.leftSpacing = LowByte(v); }},
    {"/MY", Match::Prefix, [](GeneratorSettings& s, std::string_view v) { s.maxLines = Word(v); }},
    {"/MX", Match::Prefix,
     [](GeneratorSettings& s, std::string_view v) { s.maxLineLength = LowByte(v); }},
    {"/MIX", Match::Prefix, [](GeneratorSettings&, std::string_view v) { Number(v); }},
    {"/CO", Match::Prefix,
     [](GeneratorSettings& s, std::string_view v) { s.coherency = LowByte(v); }},
    {"/TC", Match::Prefix,
     [](GeneratorSettings& s, std::string_view v) { s.topicChange = LowByte(v); }},
    {"/W:", Match::Prefix, [](GeneratorSettings& s, std::string_view v) { s.wordFileName = v; }},
    {"/LF", Match::Whole, [](GeneratorSettings& s, std::string_view) { s.lineFeedEnds = true; }},
    {kBareSwitch, Match::Whole,
     [](GeneratorSettings& s, std::string_view) { s.bareOutput = true; }},
};

// Whether the upper-cased argument is this switch; when it is a prefix switch, `value` is set
// to the text after the switch.
bool Matches(const SwitchTest& test, const Text& upper, std::string_view& value) {
  int16_t n = static_cast<int16_t>(test.text.size());
  if (test.match == Match::Whole) return upper == test.text;
  if (LeftPart(upper.view(), n) != test.text) return false;
  auto longer = static_cast<int16_t>(test.notWith.size());
  if (longer > 0 && LeftPart(upper.view(), longer) == test.notWith) return false;
  value = upper.view().substr(test.text.size());
  return true;
}

// Looked for before any other switch: it changes every line end, the usage screen's too.
constexpr std::string_view kLineFeedSwitch = "/LF";

// The usage screen of /? is its heading and the list of switches, the text that the
// generator has always shown; -h shows the same list, with what the screen leaves out.
constexpr std::string_view kUsageHeading[] = {
    "", kBannerLine, "", "Usage: VORBGEN [parameters]", "",
};

constexpr std::string_view kSwitchList[] = {
    "Stream parameters:",
    "  /STREAM    : Paragraph mode (stream mode).",
    "  /SPEECH    : Speech mode (stream, but more coherent topics).",
    "  /CO#, /TC# : Speech Coherency [2], Topic change probability [20]",
    "  /P#        : Define length of paragraphs (average number of quotes each)",
    "  /MX#, /MY# : Max line length, and max number of lines.",
    "  /ANGLE     : Angled word alignment",
    "  /PR#       : Pause on & Define how many lines between pauses.",
    "  /SP#       : Define spacing on left side (default=0)",
    "NON-stream parameters:",
    "  /HAIKU     : Generate a Haiku poem. Not in 5-7-5 format.",
    "  /Q#        : Number of quotes to generate (1)",
    "  /R, /NR    : Repeat mode/NO repeat",
    "Generic parameters:",
    "  /S#, /NS   : Number of times to shuffle, and no shuffle.",
    "  /C1, /C2   : Select color set 1 or 2.",
    "  /A1, /A2   : Select ANSI type (1=normal, 2=WWIV)",
    "  /A,  /NA   : Select ansi or non-ansi",
    "  /W:<F>     : <F>=Specifed word filename [Vorbgen.Dat]",
};

constexpr std::string_view kHelpHeading[] = {
    "Usage: vorbgen [SWITCH]...",
    "Prints nonsense quotes made from the word file and the template file.",
    "",
};

// The switches and settings of a Unix program, which the usage screen does not know.
constexpr std::string_view kHelpAdditions[] = {
    "Unix parameters:",
    "  /LF        : LF line ends instead of CR LF",
    "  /BARE      : The text alone, for greetings, bots and fortune files: no header,",
    "               no empty lines around it, LF line ends, a \"%\" line between quotes",
    "  -h, --help : This help",
    "  --version  : The version",
    "",
    "VORBIX_SEED=N makes a run repeat exactly. VORBIX_HOME, or else",
    "$XDG_DATA_HOME/vorbix (~/.local/share/vorbix), holds the user's own data files.",
    "See vorbgen(1).",
};

}  // namespace

Status ShowUsage(Console& console) {
  for (std::string_view line : kUsageHeading) WriteLine(console, line);
  for (std::string_view line : kSwitchList) WriteLine(console, line);
  return Status::Exit(0);
}

std::vector<std::string_view> HelpLines() {
  std::vector<std::string_view> lines(std::begin(kHelpHeading), std::end(kHelpHeading));
  lines.insert(lines.end(), std::begin(kSwitchList), std::end(kSwitchList));
  lines.insert(lines.end(), std::begin(kHelpAdditions), std::end(kHelpAdditions));
  return lines;
}

bool AsksForBareOutput(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (MatchesUpperCase(argument, kBareSwitch)) return true;
    if (argument == kUsageSwitch) return false;
  }
  return false;
}

Status ParseCommandLine(const std::vector<std::string>& arguments, GeneratorSettings& settings,
                        Console& console) {
  // /LF counts wherever it stands, also after /?, so the usage screen's lines end with it too.
  for (const std::string& argument : arguments) {
    if (UpperCase(argument) == kLineFeedSwitch) console.lineEnd = "\n";
  }
  for (const std::string& argument : arguments) {
    Text upper = UpperCase(argument);
    for (const SwitchTest& test : kSwitches) {
      std::string_view value;
      if (Matches(test, upper, value)) test.apply(settings, value);
    }
    if (upper == kUsageSwitch) return ShowUsage(console);
  }
  return Status::Ok();
}

}  // namespace vorbix
