/*
 * Checks the closing marks, the spacing and the phrase forms of the poem lines. Each line kind is
 * drawn 400 times from small tables, and the set of marks seen must equal the expected one, so a
 * missing mark fails as well as a foreign one.
 */
#include "sentences/haiku_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "sentences/sentence_test_world.h"

namespace vorbix {
namespace {

void FillWords(SentenceTestWorld& world) {
  world.Fill(NOUN, {"owl"});
  world.Fill(ADJECTIVE, {"red"});
  world.Fill(PLURAL, {"mice"});
  world.Fill(VERB, {"hop"});
  world.Fill(PVERB, {"singing"});
  world.Fill(PREP, {"by"});
  world.Fill(PLACE, {"Rome"});
  world.Fill(ADVERB, {"soon", "often", "later"});
}

// The mark a line ends with; "" when it ends in a letter.
std::string MarkOf(const std::string& line) {
  // Tested before the single character, as "..." would otherwise count as ".".
  if (line.ends_with("...")) return "...";
  char last = line.back();
  // Works because each word in the tables ends in a lower-case letter, including "Rome".
  return (last >= 'a' && last <= 'z') ? "" : std::string(1, last);
}

TEST(HaikuLinesTest, EachLineKindEndsWithItsOwnMarks) {
  struct Case {
    const char* name;
    std::function<Text(DrawContext&)> line;
    std::set<std::string> marks;
  } cases[] = {
      {"first", [](DrawContext& d) { return HaikuOuterLine(d, true); }, {":", ";", "...", ".", ""}},
      {"last", [](DrawContext& d) { return HaikuOuterLine(d, false); }, {"!", "?", "...", ".", ""}},
      {"middle", HaikuMiddleLine, {":", ";", "...", ".", ",", ""}},
  };
  for (const Case& c : cases) {
    SentenceTestWorld world(606);
    FillWords(world);
    std::set<std::string> marks;
    for (int i = 0; i < 400; ++i) {
      std::string line = c.line(world.draws).str();
      // Must stop the test here, since back() on an empty string is undefined.
      ASSERT_FALSE(line.empty()) << c.name;
      EXPECT_NE(line.back(), ' ') << c.name << ": " << line;
      EXPECT_EQ(line.find("  "), std::string::npos) << c.name << ": " << line;
      marks.insert(MarkOf(line));
    }
    EXPECT_EQ(marks, c.marks) << c.name;
  }
}

TEST(HaikuLinesTest, PhrasesForTheMiddleLine) {
  SentenceTestWorld world(77);
  FillWords(world);
  std::set<std::string> verbs, nouns;
  for (int i = 0; i < 200; ++i) {
    verbs.insert(HaikuVerbPhrase(world.draws).str());
    nouns.insert(HaikuNounPhrase(world.draws).str());
  }
  // "hop" gives both "hops" and "hoping", while "singing" comes ready-made from the PVERB table.
  EXPECT_EQ(verbs, (std::set<std::string>{"hops", "is hoping", "is singing"}));
  EXPECT_EQ(nouns, (std::set<std::string>{"owl", "red owl"}));
}

}  // namespace
}  // namespace vorbix
