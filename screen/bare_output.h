#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"

namespace vorbix {

// The console that the generator's text goes through. Plain, it passes everything on to the
// real console unchanged. Bare, it shows the generated text alone: no asides (headers,
// prompts), no status line, no carriage returns, no empty line before the first text or
// after the last, at most one empty line in a row, no blank (space or tab) at the end of a
// line, and a line holding only "%" between quotes; every line it writes ends with a line
// feed. Colour codes (escape "[" ... final byte, Ctrl-C and the byte after it) are kept when
// asked for, moved past the blanks they follow when those are dropped, else dropped. Key reads are
// passed on, so a bare run reads the same keys as a plain one.
class BareOutput final : public Console {
 public:
  explicit BareOutput(Console& console) : console_(console) {}

  // Bare or plain; a bare output keeps colour codes (the run's own and those of data files)
  // only when asked to.
  void SetBare(bool bare, bool keepColourCodes = true) {
    bare_ = bare;
    keepCodes_ = keepColourCodes;
  }

  void Write(std::string_view bytes) override;
  void Flush() override { console_.Flush(); }
  // A bare line that is complete is ended before the wait, so it shows while the key is read.
  char ReadKey() override;
  void WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) override;
  void WriteErrorLine(std::string_view line) override { console_.WriteErrorLine(line); }
  void ResetAttributesAtEnd() override { console_.ResetAttributesAtEnd(); }
  void BeginAside() override { ++asides_; }
  void EndAside() override { --asides_; }

  // A new quote begins: bare, it is set apart from the text before it by a "%" line.
  void BeginQuote();
  // The run's output is complete: bare, the last line is ended.
  void Finish();

 private:
  enum class Code : uint8_t { kNone, kEscape, kControlSequence, kWwiv };

  void Take(char c);
  void TakeCode(char c);
  void HoldCode(char c);
  void TakeText(std::string_view text);
  void EndLine();
  void Put(std::string_view bytes) { console_.Write(bytes); }

  Console& console_;
  bool bare_ = false;
  bool keepCodes_ = true;
  int asides_ = 0;
  Code code_ = Code::kNone;
  bool started_ = false;        // text has been written
  bool lineHasText_ = false;    // the current line holds text
  bool lineEndHeld_ = false;    // a line with text has ended; its line feed is not written
  bool emptyLineSeen_ = false;  // an empty line came after the last line with text
  bool quoteBegun_ = false;     // a quote began after the last line with text
  std::string held_;            // blanks and codes after the current line's last text
  std::string heldCodes_;       // the codes among them
  std::string carried_;         // codes of lines without text, for the next text
};

}  // namespace vorbix
