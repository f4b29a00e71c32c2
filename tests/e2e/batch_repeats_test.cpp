// A batch of quotes with a clock that stands still, as a whole /Q2000 run on a fast machine
// sees it: the re-seeds inside the run must not bring back the same opening again and again.
// The word and template files are the fixed copies of the golden tests, so a change to the
// shipped data cannot move the figure that is checked. The generator runs in this process,
// since only a clock of the test's own can stand still, and reads the files from the disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "common/platform.h"
#include "common/posix_file_system.h"
#include "common/posix_process_runner.h"
#include "common/testing/fake_console.h"
#include "generator/run_generator.h"
#include "generator/run_loop.h"

namespace vorbix {
namespace {

const std::string kHeaderLines = std::string(kQuoteHeader) + "\r\n\r\n";

class StillClock final : public Clock {
 public:
  uint32_t ReadHundredths() override { return 4'321'012; }
};

// How often the most frequent first three words open a quote of the output.
int MostFrequentOpening(const std::string& output) {
  std::map<std::string, int> openings;
  for (std::size_t at = output.find(kHeaderLines); at != std::string::npos;
       at = output.find(kHeaderLines, at)) {
    at += kHeaderLines.size();
    std::size_t end = at;
    for (int words = 0; words < 3 && end != std::string::npos; ++words) {
      end = output.find_first_of(" \r", end + 1);
    }
    ++openings[output.substr(at, end - at)];
  }
  int most = 0;
  for (const auto& [opening, count] : openings) most = std::max(most, count);
  return most;
}

// The quotes of a /Q2000 run with the clock standing still, read from the word and template
// files at `prefix`.
std::string StillClockBatch(const std::string& prefix) {
  StillClock clock;
  ScriptedUnpredictableByte unpredictable;
  PosixFileSystem files;
  FakeConsole console;
  PosixProcessRunner processes;
  Platform platform{clock, unpredictable, files, console, processes, prefix, {"/Q2000"}};
  EXPECT_EQ(RunGenerator(platform), 0) << console.output.substr(0, 200);
  return console.output;
}

// How many different quotes the output holds.
int DistinctQuotes(const std::string& output) {
  std::set<std::string> quotes;
  for (std::size_t at = output.find(kHeaderLines); at != std::string::npos;) {
    std::size_t next = output.find(kHeaderLines, at + 1);
    quotes.insert(output.substr(at, next == std::string::npos ? next : next - at));
    at = next;
  }
  return static_cast<int>(quotes.size());
}

TEST(BatchRepeatsTest, ReseedsInOneHundredthDoNotBringBackTheSameQuotes) {
  std::string output = StillClockBatch(std::string(GOLDEN_DIR) + "/vorbgen");
  // With a clock that stands still the word draws vary little anyway, but re-seeding every
  // 20 sentences to the one value of the hundredth left only about 120 different quotes of
  // 2000 on these files; leaving the seed alone keeps about 450.
  int distinct = DistinctQuotes(output);
  RecordProperty("distinctQuotes", distinct);
  EXPECT_GE(distinct, 300);
  RecordProperty("mostFrequentOpening", MostFrequentOpening(output));
  // The shipped files change with the data, so their figure is only recorded, for the
  // quality report.
  RecordProperty("shippedMostFrequentOpening",
                 MostFrequentOpening(StillClockBatch(std::string(SHIPPED_DATA_DIR) + "/vorbgen")));
}

}  // namespace
}  // namespace vorbix
