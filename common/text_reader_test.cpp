/*
 * Drives TextReader over in-memory bytes and over a file whose reads fail. Lines collects a whole
 * text through ReadLine and AtEnd for comparison with a list, while other tests step through the
 * reader directly. The cases cover line ends, the end-of-text mark, dropped terminal control and
 * the cut of long lines.
 */
#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/string_file.h"

namespace vorbix {
namespace {

// Reads lines the way the loaders do: one line, then stop at the end of the text.
std::vector<std::string> Lines(const std::string& bytes) {
  StringFile file(bytes);
  TextReader reader(file);
  std::vector<std::string> lines;
  // ReadLine runs before the first test of the end, so an empty text gives one empty line, while a
  // closing line end adds none after it.
  do {
    lines.push_back(reader.ReadLine().str());
  } while (!reader.AtEnd());
  return lines;
}

TEST(TextReaderTest, LinesEndAtCrCrLfOrLf) {
  using L = std::vector<std::string>;
  struct Case {
    std::string bytes;
    L lines;
  } cases[] = {
      {"a\r\nb\r\n", L{"a", "b"}},
      {"a\rb\r", L{"a", "b"}},
      {"a\nb\n", L{"a", "b"}},
      {"a\n\rb", L{"a", "", "b"}},
      {"a\r\n\r\nb", L{"a", "", "b"}},
      {"a\r\r\n", L{"a", ""}},
      {"last", L{"last"}},
      {"", L{""}},
      {"a\x1a\r\nignored\r\n", L{"a"}},
      {"\x1a", L{""}},
      {"tab\there\r\n", L{"tab\there"}},
      {"a\x1b]0;title\x07"
       "b\r\nc\x01\r\n",
       L{"ab", "c"}},
      {"lead\xc2\r\nc1\xc2\x9b"
       "6n\r\n",
       L{"lead\xc2", "c16n"}},
  };
  // Only CR followed by LF counts as one line end; in a, LF, CR, b each of the two ends a line,
  // with an empty one between.
  for (const Case& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.bytes;
}

TEST(TextReaderTest, LongLinesAreCutAt255AndTheRestSkipped) {
  std::string longLine(300, 'x');
  // Index 254 is the 255th character, the last one kept, and index 255 the first one skipped.
  longLine[254] = 'E';
  longLine[255] = 'R';
  std::vector<std::string> lines = Lines(longLine + "\r\nnext");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 255u);
  EXPECT_EQ(lines[0].back(), 'E');
  EXPECT_EQ(lines[1], "next");

  // Terminal control is dropped before the line is cut.
  lines = Lines("\x1b]0;" + std::string(100, 't') + "\x07" + longLine);
  EXPECT_EQ(lines[0].size(), 255u);
  EXPECT_EQ(lines[0].back(), 'E');
}

TEST(TextReaderTest, CharactersCanBeReadOneByOne) {
  StringFile file("5 dog\r\n");
  TextReader reader(file);
  EXPECT_EQ(reader.Peek(), '5');
  reader.Skip();
  EXPECT_EQ(reader.ReadLine().view(), " dog");
  EXPECT_EQ(reader.Peek(), TextReader::kEnd);
  EXPECT_EQ(reader.error(), 0);
}

class FailingFile final : public InputFile {
 public:
  long Read(char*, std::size_t) override { return -1; }
};

TEST(TextReaderTest, AReadErrorEndsTheTextAndIsKept) {
  FailingFile file;
  TextReader reader(file);
  // AtEnd must come first: it peeks, which makes the read that fails, and error() gives 0 until
  // then.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_NE(reader.error(), 0);
}

}  // namespace
}  // namespace vorbix
