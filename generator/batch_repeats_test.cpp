// A batch of quotes with a clock that stands still, as a whole /Q2000 run on a fast machine
// sees it: the re-seeds inside the run must not bring back the same opening again and again.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "common/platform.h"
#include "common/posix_file_system.h"
#include "common/posix_process_runner.h"
#include "common/testing/fake_console.h"
#include "generator/run_generator.h"

namespace vorbix {
namespace {

constexpr std::string_view kQuoteHeader = "Your Blurbit: (v4.31)\r\n\r\n";

class StillClock final : public Clock {
 public:
  uint32_t ReadHundredths() override { return 4'321'012; }
};

// How often the most frequent first three words open a quote of the output.
int MostFrequentOpening(const std::string& output) {
  std::map<std::string, int> openings;
  for (std::size_t at = output.find(kQuoteHeader); at != std::string::npos;
       at = output.find(kQuoteHeader, at)) {
    at += kQuoteHeader.size();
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

TEST(BatchRepeatsTest, ABatchInOneHundredthDoesNotRepeatItsOpenings) {
  StillClock clock;
  ScriptedUnpredictableByte unpredictable;
  PosixFileSystem files;
  FakeConsole console;
  PosixProcessRunner processes;
  Platform platform{clock,     unpredictable, files,
                    console,   processes,     std::string(SHIPPED_DATA_DIR) + "/vorbgen",
                    {"/Q2000"}};
  ASSERT_EQ(RunGenerator(platform), 0) << console.output.substr(0, 200);
  // About 15 in 2000 is natural for the shipped files; re-seeding to the one value of the
  // hundredth gave over 100.
  int most = MostFrequentOpening(console.output);
  RecordProperty("mostFrequentOpening", most);  // read by the quality report
  EXPECT_LE(most, 40);
}

}  // namespace
}  // namespace vorbix
