#include "screen/bare_output.h"

namespace vorbix {
namespace {

constexpr char kEscape = 27;
constexpr char kWwivColourMark = 3;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

void BareOutput::Write(std::string_view bytes) {
  if (!bare_) {
    console_.Write(bytes);
    return;
  }
  if (asides_ > 0) return;
  for (char c : bytes) Take(c);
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
        TakeText(c);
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

void BareOutput::TakeText(char c) {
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
  Put(held_);
  held_.clear();
  heldCodes_.clear();
  Put(std::string_view(&c, 1));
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
