#include "chooser/dictionary_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chooser/dictionary_scan.h"
#include "common/number_reader.h"
#include "common/random_source.h"
#include "common/testing/string_file.h"

namespace vorbix {
namespace {

// Every entry as "mask|rest", and the error that ended the reading as "error N".
std::vector<std::string> EntriesOf(const std::string& bytes, std::size_t chunk,
                                   uint16_t wanted = 0xFFFF) {
  StringFile file(bytes, chunk);
  DictionaryReader reader(file);
  std::vector<std::string> entries;
  if (int error = reader.ReadEntries(wanted, [&entries](uint16_t mask, std::string_view rest) {
        entries.push_back(std::to_string(mask) + "|" + std::string(rest));
        return true;
      })) {
    entries.push_back("error " + std::to_string(error));
  }
  return entries;
}

using Entries = std::vector<std::string>;

TEST(DictionaryReaderTest, EntriesReadAlikeWhereverTheRefillsFall) {
  const std::string longRest(300, 'r');
  const struct {
    std::string bytes;
    Entries entries;
  } cases[] = {
      {"1 a\r\n2 b\r\n", {"1| a", "2| b"}},
      {"1 a\r2 b\n3 c", {"1| a", "2| b", "3| c"}},
      {"\r\n\r\n  \t1\tx\r\n\r\n", {"1|\tx"}},
      {"$41 hex\r\n-1 all\r\n+2 plus\r\n", {"65| hex", "65535| all", "2| plus"}},
      {"12345678 a\r\n123456789 b\r\n2147483647 c\r\n", {"24910| a", "52501| b", "65535| c"}},
      {"00000016 z\r\n65544 low\r\n", {"16| z", "8| low"}},
      {"1\r\n1   \r\n7", {"1|", "1|   ", "7|"}},
      {"1 " + longRest + "\r\n2 next\r\n", {"1| " + longRest.substr(0, 254), "2| next"}},
      {"1 caf\xe9\r\n", {"1| caf\xe9"}},
      {"1 a\x1a"
       "2 b\r\n",
       {"1| a"}},
      {"1 do\x1b]0;title\x07g\r\n2 \x1b[6nb\x7f\r\n3 \x1b[01;33mred\r\n",
       {"1| dog", "2| b", "3| \x1b[01;33mred"}},
      {"1 \x1b]0;" + std::string(100, 'o') + "\x07" + longRest + "\r\n",
       {"1| " + longRest.substr(0, 254)}},
      {"1 a\r\n5word\r\n", {"1| a", "error 106"}},
      {"2147483648 x\r\n", {"error 106"}},
      {"1\xe9 x\r\n", {"error 106"}},
      {std::string(300, '1') + " x\r\n", {"error 106"}},
      {"$ x\r\n", {"error 106"}},
      {"word\r\n", {"error 106"}},
      {"1 fine\r\n\r\nalone\r\n", {"1| fine", "error 106"}},
      {"1.5 x\r\n", {"error 106"}},
      {"+ x\r\n", {"error 106"}},
      {"4294967296 x\r\n", {"error 106"}},
      {"$100000000 x\r\n", {"error 106"}},
      {"1 a\r\n" + std::string(100, ' ') + "\r\n" + std::string(70, '\t') + "2 b\r\n" +
           std::string(130, '\n') + "3" + std::string(80, ' ') + "c\r\n",
       {"1| a", "2| b", "3|" + std::string(80, ' ') + "c"}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {1, 2, 3, 7, 1 << 20}) {
      EXPECT_EQ(EntriesOf(c.bytes, chunk), c.entries) << c.bytes << " in chunks of " << chunk;
    }
  }
}

// Only entries with a wanted bit are handed on; every number is still judged.
TEST(DictionaryReaderTest, OnlyWantedEntriesAreHandedOn) {
  const std::string bytes = "1 a\r\n2 b\r\n3 c\r\n0 d\r\n";
  for (std::size_t chunk : {1, 3, 1 << 20}) {
    EXPECT_EQ(EntriesOf(bytes, chunk, 2), (Entries{"2| b", "3| c"})) << chunk;
    EXPECT_EQ(EntriesOf(bytes, chunk, 0xFFFF), (Entries{"1| a", "2| b", "3| c"})) << chunk;
    EXPECT_EQ(EntriesOf(bytes + "x y\r\n", chunk, 8), (Entries{"error 106"})) << chunk;
  }
}

// A dictionary of several buffers with lines of every length and every kind of line end,
// read whole and in pieces.
TEST(DictionaryReaderTest, LargeDictionariesReadAlikeWhereverTheRefillsFall) {
  std::string bytes;
  Entries expected;
  RandomSource random;
  random.seed = 2024;
  const char* endings[] = {"\r\n", "\r", "\n", "\r\n\r\n", "\r\n \t\r\n"};
  for (int i = 0; i < 12000; ++i) {
    const uint16_t mask = random.Random(60000);
    const std::string rest = std::string(random.Random(3) + 1, ' ') +
                             std::string(random.Random(40), static_cast<char>('a' + i % 26));
    bytes += std::to_string(mask) + rest + endings[random.Random(5)];
    if (mask != 0) expected.push_back(std::to_string(mask) + "|" + rest);
  }
  for (std::size_t chunk : {1000, 4093, 65535, 1 << 20}) {
    EXPECT_EQ(EntriesOf(bytes, chunk), expected) << chunk;
  }
}

TEST(DictionaryScanTest, WindowsAreClassifiedAsOneCharacterAtATimeWould) {
  RandomSource random;
  random.seed = 7;
  const char alphabet[] = {' ', '\r', '\n', '\t', '\0',   '!',    '/',
                           '0', '9',  ':',  'a',  '\x7f', '\x80', '\xff'};
  char window[kScanWindow];
  for (int round = 0; round < 2000; ++round) {
    for (char& c : window) c = alphabet[random.Random(sizeof alphabet)];
    CharacterClasses fast = ClassifyWindow(window), portable = ClassifyWindowPortably(window);
    ASSERT_EQ(fast.separators, portable.separators) << round;
    ASSERT_EQ(fast.lineEnds, portable.lineEnds) << round;
    ASSERT_EQ(fast.nonDigits, portable.nonDigits) << round;
  }
}

// Whatever the shortcut reads, the number reader reads the same.
TEST(DictionaryScanTest, PlainDecimalsReadAsTheNumberReaderReadsThem) {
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

}  // namespace
}  // namespace vorbix
