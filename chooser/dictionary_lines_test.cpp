/*
 * Checks the line-counting walk of a dictionary against hand-written lists and against EntriesOf,
 * which ends its list at the first unreadable entry. LinesOf flattens a walk into strings, so one
 * comparison covers line number, mask or unreadable run, and rest.
 */
#include "chooser/dictionary_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chooser/chooser_test_world.h"
#include "common/testing/string_file.h"

namespace vorbix {
namespace {

// Every entry as "line:mask|rest", or "line:unreadable start|rest".
std::vector<std::string> LinesOf(const std::string& bytes, std::size_t chunk) {
  StringFile file(bytes, chunk);
  DictionaryLines lines(file);
  std::vector<std::string> entries;
  for (DictionaryLine line; lines.Next(line);) {
    std::string head = line.readable ? std::to_string(line.mask) : "unreadable " + line.start;
    entries.push_back(std::to_string(line.number) + ":" + head + "|" +
                      std::string(line.rest.view()));
  }
  return entries;
}

TEST(DictionaryLinesTest, EveryEntryComesWithItsLineAlsoAfterAnUnreadableOne) {
  const struct {
    std::string bytes;
    std::vector<std::string> entries;
  } cases[] = {
      {"1 a\r\n2 b\r\n", {"1:1| a", "2:2| b"}},
      {"1 a\r2 b\n3 c", {"1:1| a", "2:2| b", "3:3| c"}},
      {"\r\n\n\r  \t1\tx\r\n\r\n", {"4:1|\tx"}},
      {"5\r\n\r\n7", {"1:5|", "3:7|"}},
      {"1 a\r\n5word\r\nbig dog\r\n\r\n4 d\r\n",
       {"1:1| a", "2:unreadable 5word|", "3:unreadable big| dog", "5:4| d"}},
      {"1 a\x1a"
       "2 b\r\n",
       {"1:1| a"}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {1, 3, 1 << 20}) {
      EXPECT_EQ(LinesOf(c.bytes, chunk), c.entries) << c.bytes << " in chunks of " << chunk;
    }
  }
}

TEST(DictionaryLinesTest, TheEntriesBeforeTheFirstUnreadableOneAreTheReadersOwn) {
  const std::string dictionaries[] = {
      "$41 hex\r\n-1 all\r\n+2 plus\r\n12345678 a\r\n",
      "1 " + std::string(300, 'r') + "\r\n2 next\r\n",
      "1 do\x1b]0;title\x07g\r\n2 \x1b[6nb\x7f\r\n3 \x1b[01;33mred\r\n",
      "1 fine\r\n\r\nalone\r\n2 later\r\n",
      "2147483648 x\r\n",
      std::string(300, '1') + " x\r\n",
  };
  for (const std::string& bytes : dictionaries) {
    std::vector<std::string> walked;
    // The walk goes on after an unreadable entry, so the list is cut there: "2 later" after
    // "alone" must not be compared.
    for (const std::string& entry : LinesOf(bytes, 1 << 20)) {
      // EntriesOf gives no line numbers. The first colon ends the number, so colons in the rest do
      // no harm.
      std::string rest = entry.substr(entry.find(':') + 1);
      if (rest.starts_with("unreadable")) {
        walked.push_back("error 106");
        break;
      }
      walked.push_back(rest);
    }
    EXPECT_EQ(walked, EntriesOf(bytes, 1 << 20)) << bytes;
  }
}

TEST(DictionaryLinesTest, TheReasonNamesTheLineAndItsText) {
  // The rest keeps its leading blank, so the reason joins start and rest with nothing between.
  DictionaryLine line{.number = 12, .readable = false, .start = "big", .rest = " dog"};
  EXPECT_EQ(UnreadableEntryReason(line), "line 12 does not begin with a number: \"big dog\"");
}

}  // namespace
}  // namespace vorbix
