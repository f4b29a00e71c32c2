/*
 * Checks the text helpers against literal results, partly through tables whose rows run through
 * one loop and print their input when they fail. Results that are Texts are compared through
 * view(). The edges covered include empty input, counts of zero or below, the lowest 32-bit number
 * and a line longer than a Text holds.
 */
#include "common/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace vorbix {
namespace {

TEST(TextHelpersTest, UpperCaseChangesOnlyAsciiLetters) {
  // The last two bytes lie outside a to z whether char is signed or not, so they stay.
  EXPECT_EQ(UpperCase("abz AZ 09 .,;\xe4\x80").view(), "ABZ AZ 09 .,;\xe4\x80");
}

// Only the first argument is upper-cased: noun against noun fails because n becomes N while the
// second is compared as given.
TEST(TextHelpersTest, MatchesUpperCaseIsTheComparisonOfTheUpperCasedText) {
  struct Case {
    const char* text;
    const char* upper;
    bool matches;
  } cases[] = {
      {":end", ":END", true},   {"NoUn", "NOUN", true}, {"noun", "noun", false},
      {":END ", ":END", false}, {"nou", "NOUN", false}, {"", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesUpperCase(c.text, c.upper), c.matches) << c.text;
  }
}

TEST(TextHelpersTest, TrimRemovesBlanksAndBackspacesButNotTabs) {
  struct Case {
    const char* input;
    const char* left;
    const char* right;
    const char* both;
  } cases[] = {
      {"  ab  ", "ab  ", "  ab", "ab"},
      {"\b a\b", "a\b", "\b a", "a"},
      {"\tab ", "\tab ", "\tab", "\tab"},
      {" \b \b", "", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimLeft(c.input).view(), c.left) << c.input;
    EXPECT_EQ(TrimRight(c.input).view(), c.right) << c.input;
    EXPECT_EQ(Trim(c.input).view(), c.both) << c.input;
  }
}

TEST(TextHelpersTest, TrimOfALongViewCutsBeforeTrimmingTheLeft) {
  std::string longLine = std::string(10, ' ') + std::string(290, 'x') + "   ";
  // The 303 characters lose 3 blanks on the right, are cut from 300 to 255, then lose 10 on the
  // left, which leaves 245. Trimming the left first would leave 255.
  EXPECT_EQ(Trim(longLine).view(), std::string(245, 'x'));
  EXPECT_EQ(Trim(longLine).view(), TrimLeft(TrimRight(longLine).view()).view());
}

TEST(TextHelpersTest, LeftAndRightParts) {
  EXPECT_EQ(LeftPart("ABCDE", 3).view(), "ABC");
  EXPECT_EQ(LeftPart("ABCDE", 9).view(), "ABCDE");
  EXPECT_EQ(LeftPart("ABCDE", 0).view(), "");
  EXPECT_EQ(LeftPart("ABCDE", -4).view(), "");
  // The text has 12 characters, so the last 9 start at offset 3, just past the colon.
  EXPECT_EQ(RightPart("/W:WORDS.DAT", 9).view(), "WORDS.DAT");
  EXPECT_EQ(RightPart("AB", 5).view(), "AB");
  EXPECT_EQ(RightPart("AB", 0).view(), "");
}

TEST(TextHelpersTest, IntToText) {
  EXPECT_EQ(IntToText(0).view(), "0");
  EXPECT_EQ(IntToText(400).view(), "400");
  // 2147483648 does not fit a 32-bit int, so the lowest value is written as a subtraction.
  EXPECT_EQ(IntToText(-2147483647 - 1).view(), "-2147483648");
}

TEST(TextHelpersTest, DirectoryOfTakesEverythingUpToTheLastSeparator) {
  struct Case {
    const char* path;
    const char* directory;
    const char* name;
  } cases[] = {
      {"C:\\WORK\\VORBGEN.EXE", "C:\\WORK\\", "VORBGEN.EXE"},
      {"C:VORBGEN.EXE", "C:", "VORBGEN.EXE"},
      {"VORBGEN.EXE", "", "VORBGEN.EXE"},
      {"A:\\", "A:\\", ""},
      {"", "", ""},
      {"/usr/local/lib/vorbix/vorbgen", "/usr/local/lib/vorbix/", "vorbgen"},
      {"sub/dir\\x", "sub/dir\\", "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
  }
}

}  // namespace
}  // namespace vorbix
