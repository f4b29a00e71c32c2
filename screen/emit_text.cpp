#include "screen/emit_text.h"

#include <cstring>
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

// What one call writes, handed to the console in pieces of whole lines: the status line
// and the pause prompt after a line break must find the line already written.
class PendingOutput {
 public:
  explicit PendingOutput(Console& console) : console_(console) {}
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  void Add(std::string_view bytes) {
    if (bytes.size() > kRoom - size_) Flush();
    if (bytes.size() > kRoom) {
      console_.Write(bytes);
      return;
    }
    std::memcpy(bytes_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void Flush() {
    if (size_ > 0) console_.Write(std::string_view(bytes_, size_));
    size_ = 0;
  }

 private:
  // A line's margin, its indent and a whole text fit, so most calls write once.
  static constexpr std::size_t kRoom = 512;
  Console& console_;
  char bytes_[kRoom];
  std::size_t size_ = 0;
};

void WriteLineBreak(Screen& screen, PendingOutput& out) {
  out.Add(screen.console.lineEnd);
  out.Flush();
  ++screen.layout.lineCount;
  AfterLineBreak(screen);
}

void WriteIndent(Screen& screen, PendingOutput& out) {
  out.Add(screen.layout.margin.view());
  out.Add(kIndent);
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

void BreakLineBeforeChunk(Screen& screen, PendingOutput& out) {
  screen.layout.column = 1;
  WriteLineBreak(screen, out);
  out.Add(screen.layout.margin.view());
  if (screen.settings.angleMode) TakeAngleStep(screen.layout);
}

// A chunk ends before the next space after its first character, so only its first
// character can be a space.
std::size_t ChunkEnd(std::string_view text, std::size_t start) {
  std::size_t end = text.find(' ', start + 1);
  return end == std::string_view::npos ? text.size() : end;
}

void EmitChunk(Screen& screen, PendingOutput& out, std::string_view text, std::size_t start,
               std::size_t end) {
  LayoutState& layout = screen.layout;
  int length = static_cast<int>(end - start);
  bool brokeLine = length > layout.lineLength - layout.column - 1;
  if (brokeLine) BreakLineBeforeChunk(screen, out);
  char first = text[start];
  if (start == 0 && CapitalisesNext(layout.lastChar)) first = UpperCaseChar(first);
  // Only a space that would open a line is left out; one after a character written at
  // column 0 (the first text of a quote) separates two words.
  bool opensLine = brokeLine || start == 0;
  if (!(first == ' ' && layout.column == 1 && opensLine)) out.Add(std::string_view(&first, 1));
  out.Add(text.substr(start + 1, end - start - 1));
  layout.column = static_cast<uint8_t>(layout.column + length);  // the left-out space counts
  if (length > 1) {
    layout.lastChar = text[end - 1];
  } else if (first != ' ') {
    layout.lastChar = first;
  }
}

}  // namespace

void EmitText(Screen& screen, bool sentenceStart, const Text& text) {
  const ScreenSettings& settings = screen.settings;
  LayoutState& layout = screen.layout;
  uint16_t draw = screen.random.Random(settings.paragraphLength);
  bool streamSentence = sentenceStart && settings.streamMode;
  PendingOutput out(screen.console);
  if (draw == 1 && streamSentence && layout.column != 1) {
    WriteLineBreak(screen, out);
    WriteLineBreak(screen, out);
    WriteIndent(screen, out);
  }
  if (layout.lineCount == 0 && streamSentence && !layout.firstIndentDone) {
    layout.firstIndentDone = true;
    WriteIndent(screen, out);
  }
  const std::string_view chars = text.view();
  for (std::size_t start = 0; start < chars.size();) {
    // A lone final space is not written: the trailing space below stands for it.
    if (start > 0 && chars.size() - start == 1) break;
    std::size_t end = ChunkEnd(chars, start);
    EmitChunk(screen, out, chars, start, end);
    start = end;
  }
  out.Add(" ");
  ++layout.column;
  out.Flush();
}

}  // namespace vorbix
