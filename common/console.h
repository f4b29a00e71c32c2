#pragma once

#include <cstdint>
#include <string_view>

namespace vorbix {

// The program's text channels: standard output, key input, the status line and the
// error channel.
class Console {
 public:
  virtual ~Console() = default;
  // Standard output; may be buffered until Flush or the next key read.
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
  // One key from the console input without echo; "Q" at the end of input.
  virtual char ReadKey() = 0;
  // The text at column and row of the screen in the colours of the attribute byte, without
  // moving the cursor or touching standard output; nothing when there is no screen.
  virtual void WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) = 0;
  // One line on standard error.
  virtual void WriteErrorLine(std::string_view line) = 0;
  // Colour codes are being written: when standard output is a terminal, the program's last
  // output (also when a signal ends it) resets the attributes to the terminal's default.
  virtual void ResetAttributesAtEnd() {}
  // What is written between these two is a header or a prompt around the generated text,
  // which a console that shows the text alone leaves out; other consoles write it as usual.
  virtual void BeginAside() {}
  virtual void EndAside() {}

  // What ends every line written to standard output: CR LF, or a bare line feed for files
  // and pipes read by Unix tools.
  std::string_view lineEnd = "\r\n";
};

// Marks what is written while it lives as an aside (see Console::BeginAside).
class AsideScope {
 public:
  explicit AsideScope(Console& console) : console_(console) { console_.BeginAside(); }
  ~AsideScope() { console_.EndAside(); }
  AsideScope(const AsideScope&) = delete;
  AsideScope& operator=(const AsideScope&) = delete;

 private:
  Console& console_;
};

// Writes the text followed by the console's line end, as plain bytes.
inline void WriteLine(Console& console, std::string_view text) {
  console.Write(text);
  console.Write(console.lineEnd);
}

}  // namespace vorbix
