/*
 * Checks number reading with tables of inputs, naming the input text when a row fails. The first
 * table pairs full readings with their failure positions, the second covers the fallback to a
 * leading number and the cut to 16 bits. The last test covers the length limit.
 */
#include "common/number_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace vorbix {
namespace {

TEST(NumberReaderTest, ReadsWholeNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
    std::size_t failPosition;
  } cases[] = {
      {"12", true, 12, 0},
      {"  7", true, 7, 0},
      {"+7", true, 7, 0},
      {"-5", true, -5, 0},
      {"$1F", true, 31, 0},
      {"$ffffffff", true, -1, 0},
      {"2147483647", true, 2147483647, 0},
      {"-2147483648", false, 0, 11},
      {"$100000000", false, 0, 10},
      {"12abc", false, 0, 3},
      {"7 ", false, 0, 2},
      {"--5", false, 0, 2},
      {"-", false, 0, 2},
      {"", false, 0, 1},
      {"$", false, 0, 2},
  };
  for (const Case& c : cases) {
    NumberReading reading = ReadNumber(c.text);
    EXPECT_EQ(reading.ok, c.ok) << c.text;
    EXPECT_EQ(reading.value, c.value) << c.text;
    EXPECT_EQ(reading.failPosition, c.failPosition) << c.text;
  }
}

// 99999 keeps its low 16 bits: 99999 - 2 * 65536 = -31073.
TEST(NumberReaderTest, ParseNumberUsesTheLeadingNumberAsSixteenBits) {
  struct Case {
    const char* text;
    int16_t value;
  } cases[] = {
      {"12", 12}, {"12abc", 12}, {"  7", 7},        {"-5", -5}, {"$1F", 31},
      {"1-2", 1}, {"--5", 0},    {"65535", -1},     {"abc", 0}, {"", 0},
      {"-", 0},   {"300", 300},  {"99999", -31073}, {"3X", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

TEST(NumberReaderTest, ParseNumberReadsOnlyTheFirst80Characters) {
  // After 79 blanks only the "4" is within the limit; after 80 no digit is left, which gives 0.
  EXPECT_EQ(ParseNumber(std::string(79, ' ') + "42"), 4);
  EXPECT_EQ(ParseNumber(std::string(80, ' ') + "42"), 0);
}

}  // namespace
}  // namespace vorbix
