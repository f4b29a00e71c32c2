#include "screen/bare_output.h"

namespace vorbix {
namespace {

constexpr char kEscape = 27;
constexpr char kWwivColourMark = 3;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A byte that is neither blank, line end nor the start of a code: text.
bool IsText(char c) {
  return !IsBlank(c) && c != '\r' && c != '\n' && c != kEscape && c != kWwivColourMark;
}

}  // namespace

void BareOutput::Write(std::string_view bytes) {
  if (!bare_) {
    console_.Write(bytes);
    return;
  }
  if (asides_ > 0) return;
  // Text and the blanks between its words go on whole; blanks with no text after them in
  // these bytes, line ends and codes are judged a byte at a time.
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t end = i, textEnd = i;
    while (code_ == Code::kNone && end < bytes.size() &&
           (IsText(bytes[end]) || IsBlank(bytes[end]))) {
      if (!IsBlank(bytes[end++])) textEnd = end;
    }
    if (textEnd > i) {
      TakeText(bytes.substr(i, textEnd - i));
      i = textEnd;
    } else {
      Take(bytes[i++]);
    }
  }
}

char BareOutput::ReadKey() {
  if (bare_ && lineEndHeld_) {
    Put("\n");
    lineEndHeld_ = false;
  }
  return console_.ReadKey();
}

void BareOutput::WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) {
  if (!bare_) console_.WriteAt(column, row, text, attribute);
}

void BareOutput::BeginQuote() {
  if (!bare_) return;
  if (lineHasText_) EndLine();
  if (started_) quoteBegun_ = true;
}

void BareOutput::Finish() {
  if (!bare_) return;
  if (lineHasText_) EndLine();
  carried_ += heldCodes_;
  // Codes with no text after them still end where the text's colour ends.
  if (started_) Put(carried_);
  if (lineEndHeld_) Put("\n");
  lineEndHeld_ = false;
  held_.clear();
  heldCodes_.clear();
  carried_.clear();
}

void BareOutput::Take(char c) {
  if (code_ != Code::kNone) {
    TakeCode(c);
    return;
  }
  switch (c) {
    case '\r':
      return;
    case '\n':
      EndLine();
      return;
    case kEscape:
      code_ = Code::kEscape;
      break;
    case kWwivColourMark:
      code_ = Code::kWwiv;
      break;
    default:
      if (IsBlank(c)) {
        held_ += c;
      } else {
        TakeText(std::string_view(&c, 1));
      }
      return;
  }
  HoldCode(c);
}

// A code is taken whole: escape and the byte after it, with the parameter bytes and the
// final byte of a control sequence; Ctrl-C and its colour digit.
void BareOutput::TakeCode(char c) {
  HoldCode(c);
  if (code_ == Code::kEscape && c == '[') {
    code_ = Code::kControlSequence;
  } else if (code_ != Code::kControlSequence || c < 0x20 || c > 0x3F) {
    code_ = Code::kNone;
  }
}

void BareOutput::HoldCode(char c) {
  if (!keepCodes_) return;
  held_ += c;
  heldCodes_ += c;
}

void BareOutput::TakeText(std::string_view text) {
  if (!lineHasText_) {
    if (lineEndHeld_) Put("\n");
    if (started_ && quoteBegun_) {
      Put("%\n");
    } else if (started_ && emptyLineSeen_) {
      Put("\n");
    }
    Put(carried_);
    carried_.clear();
    lineEndHeld_ = quoteBegun_ = emptyLineSeen_ = false;
    lineHasText_ = started_ = true;
  }
  if (!held_.empty()) {
    Put(held_);
    held_.clear();
    heldCodes_.clear();
  }
  Put(text);
}

// The blanks at a line's end go; its codes stay, before the line end when the line holds
// text, else with the next text.
void BareOutput::EndLine() {
  if (lineHasText_) {
    Put(heldCodes_);
    lineEndHeld_ = true;
  } else {
    carried_ += heldCodes_;
    if (started_) emptyLineSeen_ = true;
  }
  lineHasText_ = false;
  held_.clear();
  heldCodes_.clear();
}

}  // namespace vorbix
