#include "screen/emit_text.h"

#include <string_view>

#include "common/text_helpers.h"
#include "screen/spinner_and_pause.h"

namespace vorbix {
namespace {

constexpr std::string_view kCapitalisationSet = "!,-.:;?";
constexpr std::string_view kIndent = "  ";
constexpr uint8_t kIndentedColumn = 3;
constexpr uint8_t kShortestAngleTurn = 30;

bool CapitalisesNext(char lastChar) {
  return kCapitalisationSet.find(lastChar) != std::string_view::npos;
}

void WriteLineBreak(Screen& screen) {
  screen.console.Write("\r\n");
  ++screen.layout.lineCount;
  AfterLineBreak(screen);
}

void WriteIndent(Screen& screen) {
  screen.console.Write(screen.layout.margin.view());
  screen.console.Write(kIndent);
  screen.layout.column = kIndentedColumn;
}

// The line length swings between angleMax and 31, turning on reaching either end.
void TakeAngleStep(LayoutState& layout) {
  if (!layout.angleGrowing) {
    --layout.lineLength;
    if (layout.lineLength <= kShortestAngleTurn) layout.angleGrowing = true;
  }
  if (layout.angleGrowing) {
    ++layout.lineLength;
    if (layout.lineLength >= layout.angleMax) layout.angleGrowing = false;
  }
}

void BreakLineBeforeChunk(Screen& screen) {
  screen.layout.column = 1;
  WriteLineBreak(screen);
  screen.console.Write(screen.layout.margin.view());
  if (screen.settings.angleMode) TakeAngleStep(screen.layout);
}

// A chunk ends before the next space after its first character.
std::size_t ChunkEnd(const Text& text, std::size_t start) {
  std::size_t end = start + 1;
  while (end < text.size() && text[end] != ' ') ++end;
  return end;
}

void EmitChunk(Screen& screen, const Text& text, std::size_t start, std::size_t end) {
  LayoutState& layout = screen.layout;
  int length = static_cast<int>(end - start);
  bool brokeLine = length > layout.lineLength - layout.column - 1;
  if (brokeLine) BreakLineBeforeChunk(screen);
  Text written;
  for (std::size_t k = start; k < end; ++k) {
    char c = text[k];
    if (k == 0 && CapitalisesNext(layout.lastChar)) c = UpperCaseChar(c);
    // Only a space that would open a line is left out; one after a character written at
    // column 0 (the first text of a quote) separates two words.
    bool opensLine = k == start && (brokeLine || k == 0);
    if (!(c == ' ' && layout.column == 1 && opensLine)) written += c;
    ++layout.column;
    if (c != ' ') layout.lastChar = c;
  }
  screen.console.Write(written.view());
}

}  // namespace

void EmitText(Screen& screen, bool sentenceStart, const Text& text) {
  const ScreenSettings& settings = screen.settings;
  LayoutState& layout = screen.layout;
  uint16_t draw = screen.random.Random(settings.paragraphLength);
  bool streamSentence = sentenceStart && settings.streamMode;
  if (draw == 1 && streamSentence && layout.column != 1) {
    WriteLineBreak(screen);
    WriteLineBreak(screen);
    WriteIndent(screen);
  }
  if (layout.lineCount == 0 && streamSentence && !layout.firstIndentDone) {
    layout.firstIndentDone = true;
    WriteIndent(screen);
  }
  for (std::size_t start = 0; start < text.size();) {
    // A lone final space is not written: the trailing space below stands for it.
    if (start > 0 && text.size() - start == 1) break;
    std::size_t end = ChunkEnd(text, start);
    EmitChunk(screen, text, start, end);
    start = end;
  }
  screen.console.Write(" ");
  ++layout.column;
}

}  // namespace vorbix
