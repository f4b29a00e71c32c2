#include "sentences/marker_replacement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vorbix {
namespace {

// "a" as the last marker: the article that replaces a "[" and its marker begins with one.
constexpr std::string_view kMarkers = "@#$a";

// The passes as they read, one position and one marker test at a time, rebuilding the
// text at every replacement.
Text ReplaceByTheLetter(Text text, const std::vector<Text>& values, std::vector<int>& calls) {
  for (int pass = 0; pass < kMaxReplacementPasses; ++pass) {
    bool replaced = false;
    const std::size_t passLength = text.size();
    for (std::size_t i = 0; i < passLength && i < text.size(); ++i) {
      const bool bracket = i > 0 && text[i - 1] == '[';
      for (std::size_t k = 0; k < kMarkers.size(); ++k) {
        if (i >= text.size() || text[i] != kMarkers[k]) continue;
        calls.push_back(static_cast<int>(k));
        Text value = values[calls.size() % values.size()];
        if (bracket) value = WithArticle(value.view());
        std::size_t start = bracket ? i - 1 : i;
        text = Text(text.view().substr(0, start)) + value + text.view().substr(i + 1);
        replaced = true;
      }
    }
    if (!replaced) break;
  }
  return text;
}

// Texts and values from a few characters, markers and "[" among them, long enough to reach
// the capacity; some values hold markers themselves, so passes follow passes.
std::string RandomText(uint32_t& state, std::size_t longest, std::string_view alphabet) {
  auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 8; };
  std::string text(next() % (longest + 1), ' ');
  for (char& c : text) c = alphabet[next() % alphabet.size()];
  return text;
}

TEST(ReplaceMarkersTest, MatchesTheLetterOfThePassesInResultAndOrderOfReplacements) {
  constexpr MarkerTable table(kMarkers);
  uint32_t state = 7;
  for (int round = 0; round < 600; ++round) {
    const bool markedValues = round % 4 == 0;
    std::vector<Text> values;
    for (int v = 0; v < 5; ++v) {
      values.emplace_back(
          RandomText(state, round % 3 == 0 ? 90 : 8, markedValues ? "xb [@#$ " : "xbe i[ "));
    }
    const Text line(
        RandomText(state, round % 5 == 0 ? 255 : 40, round % 7 == 0 ? "xa [@#$" : "x [@#$"));
    std::vector<int> expectedCalls, calls;
    const Text expected = ReplaceByTheLetter(line, values, expectedCalls);
    Text text = line;
    ReplaceMarkers(text, table, [&](std::size_t k) {
      calls.push_back(static_cast<int>(k));
      return values[calls.size() % values.size()].view();
    });
    ASSERT_EQ(text.view(), expected.view()) << line.view();
    ASSERT_EQ(calls, expectedCalls) << line.view();
  }
}

}  // namespace
}  // namespace vorbix
