// Whole runs over fixed copies of the data files must keep every output byte: speed-ups of the
// layers below may change how the work is done, never what it writes.
//
// The expected outputs in tests/e2e/golden/ were recorded once from a build known to be right.
// Setting VORBIX_RECORD_GOLDEN=1 writes the current outputs there instead of comparing; do that
// only when a change of the output is intended, and review the difference.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

const std::filesystem::path kGoldenDir = GOLDEN_DIR;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Recording() {
  const char* record = std::getenv("VORBIX_RECORD_GOLDEN");
  return record != nullptr && std::string(record) == "1";
}

// Compares the bytes with the named fixture, or records them in recording mode.
void ExpectGolden(const std::string& name, const std::string& actual) {
  std::filesystem::path fixture = kGoldenDir / name;
  if (Recording()) {
    std::ofstream(fixture, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(fixture)) << fixture;
  std::string expected = ReadFile(fixture);
  if (actual == expected) return;
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  ADD_FAILURE() << name << ": first difference at byte " << at << " of " << expected.size()
                << " (got " << actual.size() << " bytes)\n expected: " << expected.substr(at, 60)
                << "\n actual:   " << actual.substr(at, 60);
}

struct GeneratorCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* input;
  const char* clock;
};

const GeneratorCase kGeneratorCases[] = {
    {"one_quote", {}, "", "4242"},
    {"one_quote_before_midnight", {}, "", "8639995"},
    {"quotes", {"/Q200"}, "", "4242"},
    {"quotes_shuffled", {"/S7", "/Q40"}, "", "1234567"},
    {"quotes_unshuffled", {"/NS", "/Q40"}, "", "777"},
    {"stream", {"/STREAM", "/MY500"}, "", "4242"},
    {"speech", {"/SPEECH", "/MY500"}, "", "4242"},
    {"speech_coherent", {"/SPEECH", "/CO5", "/TC50", "/MY300"}, "", "31337"},
    {"haiku", {"/HAIKU", "/Q50"}, "", "4242"},
    {"ansi_colour_set_2", {"/A", "/C2", "/Q20"}, "", "4242"},
    {"wwiv_angled_stream", {"/A2", "/STREAM", "/ANGLE", "/MX60", "/SP5", "/MY200"}, "", "4242"},
    {"paragraphs", {"/STREAM", "/P2", "/MY300"}, "", "4242"},
    {"pauses", {"/STREAM", "/PR10", "/MY60"}, "abcde", "4242"},
    {"repeat", {"/R"}, "xyq", "4242"},
    {"bare_quotes", {"/BARE", "/Q40"}, "", "4242"},
    {"bare_stream", {"/BARE", "/STREAM", "/MY200"}, "", "4242"},
    {"bare_speech", {"/BARE", "/SPEECH", "/MY200"}, "", "4242"},
    {"bare_haiku", {"/BARE", "/HAIKU", "/Q20"}, "", "4242"},
    {"bare_repeat", {"/BARE", "/R"}, "xyq", "4242"},
};

TEST(GoldenOutputTest, GeneratorRunsKeepTheirBytes) {
  ProgramCopy world(VORBGEN_SCRIPTED);
  world.CopyFiles(GOLDEN_DIR, {"vorbgen.dat", "vorbgen.sen"});
  for (const GeneratorCase& c : kGeneratorCases) {
    ProgramRun run = world.Run(c.arguments, AtClock(c.clock, c.input));
    EXPECT_EQ(run.exitCode, 0) << c.name;
    EXPECT_EQ(run.errors, "") << c.name;
    ExpectGolden(std::string("vorbgen_") + c.name + ".out", run.output);
  }
}

// More matching entries than one pass keeps, so every pass stops early and shows its star.
std::string CrowdedDictionary() {
  std::string bytes;
  for (int i = 1; i <= 3100; ++i) bytes += "-1 word" + std::to_string(i) + "\r\n";
  return bytes;
}

struct ChooserCase {
  const char* name;
  const char* dictionary;  // a golden file, or empty for the crowded one
  const char* clock;
};

const ChooserCase kChooserCases[] = {
    {"small_dictionary", "small.dct", "4242"},
    {"small_dictionary_late", "small.dct", "8000000"},
    {"crowded_dictionary", "", "1234"},
};

TEST(GoldenOutputTest, ChooserRunsKeepTheirBytes) {
  ProgramCopy world(VORBSIFT_SCRIPTED);
  world.CopyFiles(GOLDEN_DIR, {"vorbgen.dat"});
  for (const ChooserCase& c : kChooserCases) {
    std::string dictionary =
        *c.dictionary ? ReadFile(kGoldenDir / c.dictionary) : CrowdedDictionary();
    world.dir.Write("Vorbgen.Dct", dictionary);
    ProgramRun run = world.Run({"vorbgen.tmp"}, AtClock(c.clock));
    EXPECT_EQ(run.exitCode, 0) << c.name;
    EXPECT_EQ(run.errors, "") << c.name;
    std::string name = std::string("vorbsift_") + c.name;
    ExpectGolden(name + ".out", world.WithoutDirectory(run.output));
    ExpectGolden(name + ".tmp", world.dir.Read("vorbgen.tmp"));
  }
}

}  // namespace
}  // namespace vorbix
