#include "chooser/chunk_sieve.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/random_source.h"
#include "common/text_reader.h"

namespace vorbix {
namespace {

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
  const std::vector<SieveKind> kinds = SieveKindsOfThisMachine();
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

// A mask as the sieve's header draws it, character 0 first: 1 set, . clear.
uint64_t MaskDrawn(std::string_view drawn) {
  uint64_t mask = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) mask |= uint64_t{drawn[i] == '1'} << i;
  return mask;
}

// The worked chunk of the sieve's header: the pass for bit 0 stops at it for "5 emu", the
// pass for bit 1 passes over it, and every kind agrees.
TEST(ChunkSieveTest, TheWorkedChunkIsJudgedAsItsHeaderSays) {
  const std::string chunk =
      "1024 cat\r\n5 emu\r\n384 owl\r\n256 yak\r\n128 ant\r\n4096 elk\r\n640 gnus\r\n";
  ASSERT_EQ(chunk.size(), 64u);
  for (SieveKind kind : SieveKindsOfThisMachine()) {
    EXPECT_EQ(VerdictsOf(chunk, 1, kind).size(), 1u) << static_cast<int>(kind);
    EXPECT_EQ(VerdictsOf(chunk, 2, kind).size(), 0u) << static_cast<int>(kind);
  }
  const std::string padded = chunk + std::string(TextReader::kReadAhead, 'x');
  ChunkSieve sieve(1);
  ASSERT_EQ(sieve.Skip(padded.data(), 0, chunk.size()), 0u);
  const ChunkClasses& classes = sieve.current().classes;
  EXPECT_EQ(classes.separators,
            MaskDrawn("....1...11.1...11...1...11...1...11...1...11....1...11...1....11"));
  EXPECT_EQ(classes.lineEnds,
            MaskDrawn("........11.....11.......11.......11.......11........11........11"));
  EXPECT_EQ(~classes.nonDigits,
            MaskDrawn("1111......1......111......111......111......1111......111......."));
}

// The sieve backs up to the chunk in which a wanted number starts, and then stops at the
// chunk it found.
TEST(ChunkSieveTest, ANumberAcrossChunksIsReadFromTheChunkItStartsIn) {
  std::string lines;
  for (int i = 0; i < 7; ++i) lines += "128 ab\r\n";
  // Chunk 0 is passed over, chunk 64 ends with the first digits of 12345, which is odd.
  std::string text = lines + "128 ab\r\n" + lines + "8 ab\r\n12" + "345 x\r\n" + lines;
  ASSERT_EQ(text.substr(126, 4), "1234");
  for (SieveKind kind : SieveKindsOfThisMachine()) {
    std::vector<std::string> bases;
    for (const std::string& verdict : VerdictsOf(text, 1, kind)) {
      bases.push_back(verdict.substr(0, verdict.find(':')));
    }
    EXPECT_EQ(bases, (std::vector<std::string>{"64", "128"})) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace vorbix
