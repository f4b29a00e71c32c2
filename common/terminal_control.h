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

// The first byte of the UTF-8 form of a C1 control (0xC2, then 0x80 to 0x9F), which a
// terminal reading UTF-8 takes for CSI, OSC and the like.
inline bool IsC1Lead(char c) {
  return static_cast<unsigned char>(c) == 0xC2;
}

// Where cleaning has something to look at: a control byte, or a byte that may begin the
// UTF-8 form of a C1 control.
inline bool MayStartControl(char c) {
  return IsControlByte(c) || IsC1Lead(c);
}

// A byte that follows 0xC2 in the UTF-8 form of a C1 control.
inline bool IsC1Byte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 && byte <= 0x9F;
}

// True when the text holds bytes that cleaning drops. Fast enough for every entry of a
// dictionary pass, and exact, so that words with letters such as 0xC2 0xB0 are not copied.
inline bool HasControlBytes(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsControlByte(text[at])) return true;
    if (IsC1Lead(text[at]) && at + 1 < text.size() && IsC1Byte(text[at + 1])) return true;
  }
  return false;
}

// Takes a line of a data file a byte at a time and gives back the bytes that cannot drive a
// terminal (a sequence still open where the line ends is dropped): TAB, backspace, Ctrl-C, bytes
// 128 to 255 and colour settings (ESC "[", digits and ";", then "m") stay; any other escape
// sequence goes whole (ESC "[" with every byte from 0x20 to 0x3F after it and then one final
// byte, whatever it is; ESC "]" up to BEL or ESC "\"; else ESC and the byte after it), and
// so does every other byte below 32 and DEL, and the two bytes of 0xC2 followed by 0x80 to
// 0x9F (the UTF-8 form of a C1 control; the single bytes 0x80 to 0x9F stay, as letters of
// the old code page).
class TerminalControlFilter {
 public:
  // The bytes to keep now: none, the byte, the byte held before it and the byte, or a
  // colour setting it completes. Valid until the next call.
  std::string_view Take(char c);
  // The bytes still held where the text ends (a 0xC2 that no C1 byte followed). Valid
  // until the next call.
  std::string_view Finish();

 private:
  enum class State {
    kText,
    kC1Lead,
    kEscape,
    kControlSequence,
    kCommandString,
    kCommandStringEscape
  };
  // A colour setting longer than this cannot fit in any line that keeps it.
  static constexpr std::size_t kLongestKept = 260;

  State state_ = State::kText;
  bool colourSetting_ = false;
  std::string pending_;  // the colour setting so far
  char bytes_[2] = {};
};

// The text with its terminal control dropped, as the filter gives it.
std::string WithoutTerminalControl(std::string_view text);

}  // namespace vorbix
