#include "chooser/decimal_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/number_reader.h"
#include "common/random_source.h"

namespace vorbix {
namespace {

// Whatever the byte order of the machine, a word holds its first character lowest, as the
// arithmetic on words takes it.
TEST(DecimalWordsTest, AWordHoldsItsFirstCharacterLowest) {
  EXPECT_EQ(WordAt("12345678"), 0x3837363534333231u);
  EXPECT_EQ(FirstEightOf("123", false), 0x333231u);
  EXPECT_EQ(FirstEightOf(std::string_view("12345678", 3), true), 0x3837363534333231u);
  EXPECT_EQ(DecimalValue(WordAt("65535 xy"), 5), 65535u);
  EXPECT_EQ(DecimalValue(WordAt("00000016"), 8), 16u);
}

// Whatever the shortcut reads, the number reader reads the same.
TEST(DecimalWordsTest, PlainDecimalsReadAsTheNumberReaderReadsThem) {
  std::vector<std::string> numbers = {
      "0",         "7",  "00", "99", "1024", "65535", "65536", "99999999", "12345678", "00000001",
      "123456789", "1a", "a1", "+1", "-1",   "$1",    "1/",    "1:",       "9\xb9",    ""};
  RandomSource random;
  random.seed = 99;
  const char pieces[] = "0123456789/:.";
  for (int i = 0; i < 5000; ++i) {
    std::string number;
    for (uint16_t n = random.Random(9) + 1; n > 0; --n) number += pieces[random.Random(13)];
    numbers.push_back(number);
  }
  for (const std::string& number : numbers) {
    std::string padded = number + std::string(8, 'x');
    uint32_t value = 0;
    bool plain = ReadPlainDecimal(number, FirstEightOf(padded, true), value);
    NumberReading reading = ReadNumber(number);
    bool digitsOnly = !number.empty() && number.size() <= 8 &&
                      number.find_first_not_of("0123456789") == std::string::npos;
    EXPECT_EQ(plain, digitsOnly) << number;
    if (plain) {
      EXPECT_EQ(value, static_cast<uint32_t>(reading.value)) << number;
    }
    uint32_t unpadded = 0;
    EXPECT_EQ(ReadPlainDecimal(number, FirstEightOf(number, false), unpadded), plain) << number;
    EXPECT_EQ(unpadded, value) << number;
  }
}

// A number is the whole run of characters up to a separator.
TEST(DecimalWordsTest, MasksAreReadUpToTheSeparator) {
  const struct {
    std::string text;
    std::size_t end;
    int mask;  // -1: no number
  } cases[] = {
      {"12 x", 2, 12},    {"65536\t", 5, 0},  {"$41\r", 3, 65},         {"-1 ", 2, 65535},
      {"5word x", 5, -1}, {"1\xe9 x", 2, -1}, {"123456789 ", 9, 52501},
  };
  for (const auto& c : cases) {
    const MaskReading reading = ReadMaskAt(c.text, 0);
    EXPECT_EQ(reading.end, c.end) << c.text;
    EXPECT_EQ(reading.mask ? *reading.mask : -1, c.mask) << c.text;
  }
}

}  // namespace
}  // namespace vorbix
