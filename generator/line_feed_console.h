#pragma once

#include <string_view>

#include "common/console.h"

namespace vorbix {

// Passes everything on to another console; once switched on, leaves out the carriage return
// of every line end on standard output, for files and pipes read by Unix tools. The
// generator writes carriage returns only in line ends (a colour code may stand between one
// and its line feed), and no text it prints holds one: the files' lines end at them.
class LineFeedConsole final : public Console {
 public:
  explicit LineFeedConsole(Console& inner) : inner_(inner) {}
  void UseLineFeeds(bool on) { lineFeeds_ = on; }

  void Write(std::string_view bytes) override;
  void Flush() override { inner_.Flush(); }
  char ReadKey() override { return inner_.ReadKey(); }
  void WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) override {
    inner_.WriteAt(column, row, text, attribute);
  }
  void WriteErrorLine(std::string_view line) override { inner_.WriteErrorLine(line); }
  void ResetAttributesAtEnd() override { inner_.ResetAttributesAtEnd(); }

 private:
  Console& inner_;
  bool lineFeeds_ = false;
};

}  // namespace vorbix
