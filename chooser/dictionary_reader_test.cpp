#include "chooser/dictionary_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chooser/chooser_test_world.h"
#include "common/random_source.h"

namespace vorbix {
namespace {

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
      {"1 do\xc2\x9bg\r\n2 \xc2\r\n3 \x1b[2 qc\x9b\r\n", {"1| dog", "2| \xc2", "3| c\x9b"}},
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
  for (SieveKind kind : SieveKindsOfThisMachine()) {
    for (std::size_t chunk : {1, 3, 1 << 20}) {
      EXPECT_EQ(EntriesOf(bytes, chunk, 2, kind), (Entries{"2| b", "3| c"})) << chunk;
      EXPECT_EQ(EntriesOf(bytes, chunk, 0xFFFF, kind), (Entries{"1| a", "2| b", "3| c"})) << chunk;
      EXPECT_EQ(EntriesOf(bytes + "x y\r\n", chunk, 8, kind), (Entries{"error 106"})) << chunk;
    }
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

// Filler lines that move what follows them across chunk boundaries.
std::string Filler(std::size_t length) {
  std::string filler;
  while (filler.size() + 12 <= length) filler += "1024 plain\r\n";
  return filler + std::string(length - filler.size(), ' ') + "\r\n";
}

// Passes over whole chunks hand on exactly what reading every entry does, for each bit a
// pass tests, wherever chunks and refills fall, with every kind of sieve.
TEST(DictionaryReaderTest, SievedPassesReadAsEntryByEntry) {
  // Lines of plain numbers that no pass wants, longer than two chunks.
  std::string quiet;
  while (quiet.size() < 140) quiet += "1024 plain\r\n";
  const std::string cases[] = {
      "1 a\r\n2 b\r\n3 c\r\n4 d\r\n",                 // numbers close together
      "5 ab1\r\n3 c\r\n8 x9\r\n7\r\n",                // digits ending the word before
      "1\r2\n3\r\n4 d\n\r5 e\r\r6 f",                 // every line end, no last one
      "\r\n\r\n  \t17\tx\r\n   \r\n \t\r\n64 y\r\n",  // blank lines, tabs, leading blanks
      "123456789 a\r\n1234567890 b\r\n2147483647 c\r\n",
      "00000064 z\r\n1000000 m\r\n99 n\r\n100 o\r\n127 p\r\n65535 q\r\n",
      "-1 all\r\n+2 plus\r\n$41 hex\r\n$7f low\r\n-128 minus\r\n",
      "1 a\r\n2147483648 x\r\n",    // too large
      "8 a\r\n123456789012 x\r\n",  // twelve digits
      "16 a\r\n5word\r\n",          // digits then letters
      "32 a\r\n1\xe9 x\r\n",
      "4 a\r\n$ x\r\n",
      "2 a\r\nword x\r\n",
      "12 " + std::string(70, 'w') + "\r\n3 " + std::string(130, '7') + "\r\n",
      "128 a\r\n256 b\r\n384 c\r\n1024 d\r\n4096 e\r\n",  // no bit a pass tests
      // Among entries no pass wants, five digits that no pass wants and six whose last five
      // none wants, though the pass for bit 5 wants the six (100000 is 34464 = 0x86A0). The
      // plain lines before them keep them from the filler's blank line.
      quiet + "384 apple\r\n99968 bison\r\n100000 x-ray\r\n4096 camel\r\n",
      // A digit ending a word two and three characters before a wanted number of one digit,
      // which it would hide from the passes for bits 2 and 3: 4 + 100 is 104, 8 + 1000 is 240
      // modulo 256.
      quiet + "2 abcx1\n4 zzz\n" + quiet + "2 abcx1\r\n8 zzz\n",
      "2 x1\n7 z\n2 y1 \n13 z\r\n2 w31\n7 z\n",  // a digit close before a short number
      "1 " + std::string(59, 'w') +
          "\r\n7\r\n",  // a number that the last line end of a refill ends
      // Blanks past a chunk's end, then no decimal.
      "1 a\r\n" + std::string(70, ' ') + "$40 hex\r\n2 a\r\n" + std::string(70, ' ') + "word x\r\n",
  };
  for (const std::string& c : cases) {
    for (std::size_t shift : {0, 1, 7, 50, 57, 60, 62, 63, 64, 65, 120}) {
      // At the text's end, whose chunk is read one by one whatever it holds, and before plain
      // lines, where the sieve judges it.
      for (const std::string& bytes : {Filler(shift) + c, Filler(shift) + c + "\r\n" + quiet}) {
        for (int bit = 0; bit < 7; ++bit) {
          const uint16_t wanted = static_cast<uint16_t>(1u << bit);
          const Entries expected = EntriesReadOneByOne(bytes, wanted);
          for (SieveKind kind : SieveKindsOfThisMachine()) {
            for (std::size_t chunk : {13, 64, 100, 1 << 20}) {
              ASSERT_EQ(EntriesOf(bytes, chunk, wanted, kind), expected)
                  << c << " after " << shift << " in " << bytes.size() << " bytes, bit " << bit
                  << ", in chunks of " << chunk << ", sieve kind " << static_cast<int>(kind);
            }
          }
        }
      }
    }
  }
}

// A large dictionary of every kind of entry, with a bad one near its end.
std::string MixedDictionary(uint32_t seed, bool withError) {
  RandomSource random;
  random.seed = seed;
  const char* endings[] = {"\r\n", "\r", "\n", "\r\n\r\n", "\r\n \t"};
  const char* odd[] = {"-1", "+2", "$41", "$FFFF", "00000003", "2147483647", "1000000"};
  std::string bytes;
  for (int i = 0; i < 20000; ++i) {
    std::string number;
    if (random.Random(50) == 0) {
      number = odd[random.Random(7)];
    } else {
      for (uint16_t n = random.Random(6) + 1; n > 0; --n) {
        number += static_cast<char>('0' + random.Random(10));
      }
    }
    std::string word(random.Random(12), 'a');
    for (char& c : word) c = "abcxyz0123 "[random.Random(11)];
    bytes += number + (random.Random(4) == 0 ? "\t" : " ") + word + endings[random.Random(5)];
    if (withError && i == 19000) bytes += "12x bad\r\n";
  }
  return bytes;
}

TEST(DictionaryReaderTest, LargeSievedPassesReadAsEntryByEntry) {
  for (bool withError : {false, true}) {
    const std::string bytes = MixedDictionary(withError ? 5 : 6, withError);
    for (int bit = 0; bit < 7; ++bit) {
      const uint16_t wanted = static_cast<uint16_t>(1u << bit);
      const Entries expected = EntriesReadOneByOne(bytes, wanted);
      for (SieveKind kind : SieveKindsOfThisMachine()) {
        for (std::size_t chunk : {4093, 1 << 20}) {
          EXPECT_EQ(EntriesOf(bytes, chunk, wanted, kind), expected)
              << bit << " " << chunk << " " << static_cast<int>(kind);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vorbix
