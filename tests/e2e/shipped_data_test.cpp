// The data files that ship with the programs, run through the real programs: every word
// category full enough, every template alive, and quotes that read like sentences.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/posix_file_system.h"
#include "common/testing/fake_console.h"
#include "common/text_helpers.h"
#include "common/version.h"
#include "lexicon/lexicon.h"
#include "tests/e2e/generator_copy.h"

namespace vorbix {
namespace {

const std::filesystem::path kDataDir = SHIPPED_DATA_DIR;
constexpr const char* kQuoteHeader = "\r\n\r\nYour Blurbit: (v" VORBIX_VERSION ")\r\n\r\n";
// Expansion markers and the article prefix; the template file uses none of them as text.
constexpr const char* kMarkerCharacters = "%~@#$^&*+|<{/([";

// The scripted generator and chooser beside copies of the shipped files.
struct ShippedWorld : ProgramCopy {
  ShippedWorld() : ProgramCopy(VORBGEN_SCRIPTED) {
    CopyFiles(SHIPPED_DATA_DIR, {"vorbgen.dat", "vorbgen.sen", "Vorbgen.Dct"});
  }

  ProgramRun Generate(std::vector<std::string> arguments, int clock) const {
    return Run(std::move(arguments), AtClock(std::to_string(clock)));
  }
  // The chooser reads its dictionary from the current directory: the same one here.
  ProgramRun Choose(std::string target, int clock) const {
    ProgramRequest request = AtClock(std::to_string(clock));
    request.program = chooser;
    return Run({std::move(target)}, request);
  }

  std::string chooser = Add(VORBSIFT_SCRIPTED);
};

// A word file loaded as the generator loads it, from the directory of a program path.
struct LoadedWords {
  LoadedWords(const std::filesystem::path& directory, std::string_view name) {
    InitLexicon(lexicon, settings, topic, kGeneratorNameCapacity);
    settings.wordFileName = name;
    DataFiles dataFiles(files, (directory / "vorbgen").string());
    loaded = LoadWordFile(lexicon, settings, saved, {dataFiles, console}).ok();
  }

  Lexicon lexicon;
  LexiconSettings settings;
  Text topic, saved;
  PosixFileSystem files;
  FakeConsole console;
  bool loaded = false;
};

struct Quote {
  std::string text;  // the lines joined by one blank, without the blanks at their ends
  bool doubledBlank = false;
};

// The quotes of a quote-mode run.
std::vector<Quote> QuotesOf(const std::string& output) {
  std::vector<Quote> quotes;
  const std::string header = kQuoteHeader;
  for (std::size_t at = output.find(header); at != std::string::npos;) {
    std::size_t next = output.find(header, at + header.size());
    std::string body = output.substr(at + header.size(), next - at - header.size());
    Quote quote;
    for (const std::string& line : LinesOf(body)) {
      quote.doubledBlank |= line.find("  ") != std::string::npos;
      std::string text = line.substr(0, line.find_last_not_of(' ') + 1);
      if (text.empty()) continue;
      quote.text += (quote.text.empty() ? "" : " ") + text;
    }
    quotes.push_back(quote);
    at = next;
  }
  return quotes;
}

bool IsSmall(char c) {
  return c >= 'a' && c <= 'z';
}

// What a reader would stumble over in a quote, or the empty text.
std::string FaultOf(const Quote& found) {
  const std::string& quote = found.text;
  if (quote.empty()) return "empty quote";
  if (found.doubledBlank) return "doubled blank";
  if (quote.find_first_of(kMarkerCharacters) != std::string::npos) return "marker character";
  if (IsSmall(quote[0])) return "small letter at the start";
  if (std::string(".!?").find(quote.back()) == std::string::npos) return "no stop at the end";
  for (std::size_t i = 0; i + 1 < quote.size(); ++i) {
    bool stop = quote[i] == '.' || quote[i] == '!' || quote[i] == '?';
    if (!stop) continue;
    // "!" and "?" from a word entry that were not expanded would stand right before a word.
    if (quote[i] != '.' && std::string(" \"!?").find(quote[i + 1]) == std::string::npos) {
      return "marker character";
    }
    if (quote[i + 1] == ' ' && i + 2 < quote.size() && IsSmall(quote[i + 2])) {
      return "small letter after a stop";
    }
  }
  return "";
}

// Runs the generator in quote mode and checks the count and every quote.
void ExpectReadableQuotes(const ShippedWorld& world, std::vector<std::string> arguments, int clock,
                          std::size_t count) {
  SCOPED_TRACE("clock " + std::to_string(clock));
  ProgramRun run = world.Generate(std::move(arguments), clock);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<Quote> quotes = QuotesOf(run.output);
  EXPECT_EQ(quotes.size(), count);
  for (const Quote& quote : quotes) EXPECT_EQ(FaultOf(quote), "") << quote.text;
}

// The number of marker lines, each of which starts a template, before the end line.
int TemplateCount(const std::string& templateFile) {
  int count = 0;
  for (const std::string& line : LinesOf(templateFile)) {
    Text trimmed = Trim(line);
    if (UpperCase(trimmed) == ":END") break;
    if (trimmed.view().starts_with('-')) ++count;
  }
  return count;
}

TEST(ShippedDataTest, EveryCategoryIsFilledToFourFifthsOfItsCapacity) {
  LoadedWords words(kDataDir, "vorbgen.dat");
  ASSERT_TRUE(words.loaded) << words.console.output;
  for (int category = PREP; category <= TRANS; ++category) {
    EXPECT_GE(words.lexicon.count(category) * 5, words.lexicon.capacity(category) * 4)
        << SectionHeader(category);
  }
}

TEST(ShippedDataTest, EveryTemplateRunsAndEmitsReadableText) {
  ShippedWorld world;
  const std::string templates = world.dir.Read("vorbgen.sen");
  const int count = TemplateCount(templates);
  EXPECT_GE(count, 80);
  for (int n = 1; n <= count; ++n) {
    // A forcing line before the first template belongs to none of them.
    SCOPED_TRACE("template " + std::to_string(n));
    world.dir.Write("vorbgen.sen", ":DO-" + std::to_string(n) + "\r\n" + templates);
    ExpectReadableQuotes(world, {"/Q3"}, n * 7919, 3);
  }
}

TEST(ShippedDataTest, TwoThousandQuotesAreReadable) {
  ShippedWorld world;
  for (int clock : {0, 2'160'000, 4'320'017, 6'480'033}) {
    ExpectReadableQuotes(world, {"/Q500"}, clock, 500);
  }
}

TEST(ShippedDataTest, TheChoosersWordFileRefillsSevenTablesAndTheGeneratorSpeaksFromIt) {
  ShippedWorld world;
  ProgramRun chosen = world.Choose("x.dat", 1'234'567);
  ASSERT_EQ(chosen.exitCode, 0) << chosen.output;
  LoadedWords shipped(kDataDir, "vorbgen.dat"), refilled(world.dir.path(), "x.dat");
  ASSERT_TRUE(refilled.loaded) << refilled.console.output;
  for (int category = PREP; category <= TRANS; ++category) {
    int16_t capacity = refilled.lexicon.capacity(category);
    bool fromDictionary = category == NOUN || category == PLURAL || category == VERB ||
                          category == ADVERB || category == ADJECTIVE || category == PVERB ||
                          category == SNOUN;
    int expected = fromDictionary ? capacity
                   : category == NAME
                       ? std::min<int>(shipped.lexicon.count(NAME), kChooserNameCapacity)
                       : shipped.lexicon.count(category);
    EXPECT_EQ(refilled.lexicon.count(category), expected) << SectionHeader(category);
  }
  for (int clock : {3, 5'000'000}) ExpectReadableQuotes(world, {"/W:x.dat", "/Q200"}, clock, 200);
}

}  // namespace
}  // namespace vorbix
