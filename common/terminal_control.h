#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorbix {

// A byte below 32 other than those a text keeps, or DEL: where terminal control may start.
inline bool IsControlByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte < 32 && byte != 3 && byte != 8 && byte != 9) || byte == 127;
}

// True when the text holds a byte that cleaning could drop. Fast enough for every entry of
// a dictionary pass.
inline bool HasControlBytes(std::string_view text) {
  for (char c : text) {
    if (IsControlByte(c)) return true;
  }
  return false;
}

// Takes a line of a data file a byte at a time and gives back the bytes that cannot drive a
// terminal (a sequence still open where the line ends is dropped): TAB, backspace, Ctrl-C, bytes
// 128 to 255 and colour settings (ESC "[", digits and ";", then "m") stay; any other escape
// sequence goes whole (ESC "[" with its parameter bytes and final byte; ESC "]" up to BEL or ESC
// "\"; else ESC and the byte after it), and so does every other byte below 32 and DEL.
class TerminalControlFilter {
 public:
  // The bytes to keep now: none, the byte, or a colour setting it completes. Valid until
  // the next call.
  std::string_view Take(char c);

 private:
  enum class State { kText, kEscape, kControlSequence, kCommandString, kCommandStringEscape };
  // A colour setting longer than this cannot fit in any line that keeps it.
  static constexpr std::size_t kLongestKept = 260;

  State state_ = State::kText;
  bool colourSetting_ = false;
  std::string pending_;  // the colour setting so far
  char byte_ = 0;
};

// The text with its terminal control dropped, as the filter gives it.
std::string WithoutTerminalControl(std::string_view text);

}  // namespace vorbix
