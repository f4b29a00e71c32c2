#include "chooser/dictionary_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chooser/chooser_test_world.h"
#include "chooser/dictionary_scan.h"
#include "common/number_reader.h"
#include "common/random_source.h"
#include "common/text_reader.h"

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

// Filler lines that move what follows them across chunk boundaries.
std::string Filler(std::size_t length) {
  std::string filler;
  while (filler.size() + 12 <= length) filler += "1024 plain\r\n";
  return filler + std::string(length - filler.size(), ' ') + "\r\n";
}

// Passes over whole chunks hand on exactly what reading every entry does, for each bit a
// pass tests, wherever chunks and refills fall.
TEST(DictionaryReaderTest, SievedPassesReadAsEntryByEntry) {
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
      "2 x1\n7 z\n2 y1 \n13 z\r\n2 w31\n7 z\n",           // a digit close before a short number
      "1 " + std::string(59, 'w') +
          "\r\n7\r\n",  // a number that the last line end of a refill ends
      // Blanks past a chunk's end, then no decimal.
      "1 a\r\n" + std::string(70, ' ') + "$40 hex\r\n2 a\r\n" + std::string(70, ' ') + "word x\r\n",
  };
  for (const std::string& c : cases) {
    for (std::size_t shift : {0, 1, 7, 50, 57, 60, 62, 63, 64, 65, 120}) {
      const std::string bytes = Filler(shift) + c;
      for (int bit = 0; bit < 7; ++bit) {
        const uint16_t wanted = static_cast<uint16_t>(1u << bit);
        const Entries expected = EntriesReadOneByOne(bytes, wanted);
        for (std::size_t chunk : {13, 64, 100, 1 << 20}) {
          ASSERT_EQ(EntriesOf(bytes, chunk, wanted), expected)
              << c << " after " << shift << ", bit " << bit << ", in chunks of " << chunk;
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
      for (std::size_t chunk : {4093, 1 << 20}) {
        EXPECT_EQ(EntriesOf(bytes, chunk, wanted), expected) << bit << " " << chunk;
      }
    }
  }
}

// Every stop of a sieve on a text of 64-character chunks, as "base:starts,...".
std::vector<std::string> VerdictsOf(const std::string& text, uint16_t wanted, SieveKind kind) {
  const std::string padded = text + std::string(TextReader::kReadAhead, 'x');
  ChunkSieve sieve(wanted, kind);
  std::vector<std::string> verdicts;
  for (std::size_t base = sieve.Skip(padded.data(), 0, text.size()); base < text.size();
       base = sieve.Skip(padded.data(), base + 64, text.size())) {
    const SievedChunk& chunk = sieve.current();
    verdicts.push_back(std::to_string(base) + ":" + std::to_string(chunk.starts) + "," +
                       std::to_string(chunk.classes.nonDigits) + "," +
                       std::to_string(sieve.next().starts));
  }
  return verdicts;
}

// Lines whose numbers carry no bit a pass tests, but for one in twenty: whether a chunk is
// passed over then hangs on the wanted bit of each number being worked out right.
std::string MostlyQuietLines(RandomSource& random) {
  const char* endings[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n \t"};
  std::string text;
  while (text.size() < 640) {
    uint32_t value = 128u * random.Random(600);
    if (random.Random(20) == 0) value = random.Random(10000) * 1000u + random.Random(1000);
    std::string number = std::to_string(value);
    if (random.Random(30) == 0) number = "00" + number;
    std::string word(random.Random(8), 'w');
    for (char& c : word) c = "wordy1 "[random.Random(7)];
    text += number + " " + word + endings[random.Random(5)];
  }
  return text;
}

// The vector sieves decide every chunk as the one that looks at a character at a time.
TEST(ChunkSieveTest, EveryKindDecidesAsThePortableOne) {
  std::vector<SieveKind> kinds = {SieveKind::kSse2};
  if (FastestSieveKind() == SieveKind::kAvx2) kinds.push_back(SieveKind::kAvx2);
  RandomSource random;
  random.seed = 31;
  const char pieces[] = "0123456789 \r\n\tab$-";
  for (int round = 0; round < 400; ++round) {
    std::string text = MostlyQuietLines(random);
    if (round % 4 == 0) {
      // Any characters, mostly digits and line ends.
      for (char& c : text) c = pieces[random.Random(random.Random(3) == 0 ? 19 : 13)];
    }
    for (uint16_t wanted : {1, 2, 4, 8, 16, 32, 64, 128, 0xFFFF}) {
      const std::vector<std::string> portable = VerdictsOf(text, wanted, SieveKind::kPortable);
      for (SieveKind kind : kinds) {
        ASSERT_EQ(VerdictsOf(text, wanted, kind), portable)
            << round << " " << wanted << " " << static_cast<int>(kind);
      }
    }
  }
}

}  // namespace
}  // namespace vorbix
