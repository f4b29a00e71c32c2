/*
 * Checks that storing, appending, joining and splicing all stop at the capacity, and that bytes of
 * any value are kept.
 */
#include "common/short_string.h"

#include <gtest/gtest.h>

#include <string>

namespace vorbix {
namespace {

TEST(ShortStringTest, StoresKeepOnlyTheFirstCapacityCharacters) {
  ShortString<5> word("abcdefgh");
  EXPECT_EQ(word.view(), "abcde");
  word = "xy";
  EXPECT_EQ(word.view(), "xy");
  // A text of another capacity is assigned through its view and cut again, here from 9 characters
  // to 5.
  word = ShortString<21>("123456789");
  EXPECT_EQ(word.view(), "12345");
}

TEST(ShortStringTest, AppendsStopAtTheCapacity) {
  ShortString<5> word("abc");
  word += "defg";
  EXPECT_EQ(word.view(), "abcde");
  word += 'z';
  EXPECT_EQ(word.view(), "abcde");
}

TEST(ShortStringTest, ConcatenationGivesAtMost255Characters) {
  // With 250 characters stored there is room for 5 more, so only "01234" of the ten digits is
  // kept.
  Text long_text(std::string(250, 'a'));
  Text joined = long_text + std::string_view("0123456789");
  EXPECT_EQ(joined.size(), 255u);
  EXPECT_EQ(joined.view().substr(250), "01234");
  EXPECT_EQ(("x" + ShortString<3>("yz")).view(), "xyz");
}

TEST(ShortStringTest, ReplaceSplicesAndCutsAtTheCapacity) {
  struct Case {
    const char* text;
    std::size_t start, end;
    const char* put;
    const char* expected;
  } cases[] = {
      {"ab%cd", 2, 3, "XYZ", "abXYZcd"},   {"ab[%cd", 2, 4, "", "abcd"},
      {"abc", 3, 3, "de", "abcde"},        {"abcdef%", 6, 7, "", "abcdef"},
      {"ab%cdef", 2, 3, "123", "ab123cd"}, {"%bcdefg", 0, 1, "12345678", "1234567"},
  };
  // In "ab%cdef" the 3 new characters after "ab" leave room for 2 of the 4 that follow, so "ef" is
  // lost. In "%bcdefg" the new text alone fills all 7 places.
  for (const Case& c : cases) {
    ShortString<7> text(c.text);
    text.Replace(c.start, c.end, c.put);
    EXPECT_EQ(text.view(), c.expected) << c.text;
  }
}

TEST(ShortStringTest, HoldsAnyByte) {
  // The length is given because a text taken from a plain char pointer would end at the zero byte.
  std::string bytes("a\0\xff\x1a", 4);
  Text text(bytes);
  EXPECT_EQ(text.size(), 4u);
  EXPECT_EQ(text.str(), bytes);
}

}  // namespace
}  // namespace vorbix
