#include "common/utf8_cut.h"

#include <gtest/gtest.h>

#include <string>

#include "common/short_string.h"
#include "common/testing/string_file.h"
#include "common/testing/utf8_cut_cases.h"
#include "common/text_reader.h"

namespace vorbix {
namespace {

TEST(Utf8CutTest, ACutNeverEndsInsideAValidCharacter) {
  for (std::size_t capacity : {1, 2, 3, 16, 21, 80, 100, 255}) {
    for (const Utf8CutCase& c : Utf8CutCases(capacity)) {
      EXPECT_EQ(c.text.substr(0, Utf8CutLength(c.text, capacity)), c.kept)
          << capacity << ": " << c.what;
    }
  }
  EXPECT_EQ(Utf8CutLength("abc", 3), 3u);
  EXPECT_EQ(Utf8CutLength("\xC3\xA9", 5), 2u);
}

// Stores, appends and replacements cut through the one rule, whichever piece the character
// starts in.
TEST(Utf8CutTest, TextsCutAtTheirCapacityKeepWholeCharacters) {
  for (const Utf8CutCase& c : Utf8CutCases(21)) {
    EXPECT_EQ(ShortString<21>(c.text).str(), c.kept) << "store: " << c.what;
    // Split anywhere the first piece fits whole, inside the character too.
    for (std::size_t split = 0; split <= 21; ++split) {
      ShortString<21> appended(c.text.substr(0, split));
      appended += c.text.substr(split);
      EXPECT_EQ(appended.str(), c.kept) << "append at " << split << ": " << c.what;
    }
  }
  for (const Utf8CutCase& c : Utf8CutCases(255)) {
    // The character comes from the replacing text, or from the text after the replaced
    // part, which the longer replacement pushes past the capacity.
    Text marker = "@";
    marker.Replace(0, 1, c.text);
    EXPECT_EQ(marker.str(), c.kept) << "replace by the text: " << c.what;
    Text pushed(std::string_view("@" + c.text.substr(4)));
    pushed.Replace(0, 1, "aaaa");
    EXPECT_EQ(pushed.str(), c.kept) << "replace before the rest: " << c.what;
  }
}

TEST(Utf8CutTest, LongLinesOfDataFilesKeepWholeCharacters) {
  for (const Utf8CutCase& c : Utf8CutCases(255)) {
    // Refills of 7 bytes split the line everywhere; a dropped control shifts nothing.
    for (const std::string& bytes : {c.text, "\x07" + c.text}) {
      StringFile file(bytes + "\r\nnext\r\n");
      TextReader reader(file, 7);
      EXPECT_EQ(reader.ReadLine().str(), c.kept) << c.what;
      EXPECT_EQ(reader.ReadLine().str(), "next") << c.what;
    }
  }
}

}  // namespace
}  // namespace vorbix
