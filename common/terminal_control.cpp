/*
 * Filters terminal control sequences out of a text byte by byte, letting colour settings through.
 * Take advances a state machine and returns what may be shown so far, which is empty while a
 * sequence is open. The views point into the filter's own buffers, so they must be used before the
 * next call. Finish must follow the last byte, since one may still be held back.
 */
#include "common/terminal_control.h"

namespace vorbix {
namespace {

constexpr char kEscape = 27;
constexpr char kBell = 7;

bool IsColourParameter(char c) {
  return (c >= '0' && c <= '9') || c == ';';
}

// A parameter byte (0x30 to 0x3F) or an intermediate byte (0x20 to 0x2F): a control
// sequence goes on until a byte outside these, its final byte.
bool IsParameterOrIntermediateByte(char c) {
  return c >= 0x20 && c <= 0x3F;
}

// UTF-8 writes U+0080 to U+009F as this byte and one more, so it cannot be judged until the next
// byte is seen.
constexpr char kC1Lead = static_cast<char>(0xC2);

}  // namespace

std::string_view TerminalControlFilter::Take(char c) {
  switch (state_) {
    case State::kText:
      if (c == kEscape) {
        state_ = State::kEscape;
        return {};
      }
      if (IsC1Lead(c)) {
        state_ = State::kC1Lead;
        return {};
      }
      if (IsControlByte(c)) return {};
      bytes_[0] = c;
      return std::string_view(bytes_, 1);
    case State::kC1Lead:
      state_ = State::kText;
      if (IsC1Byte(c)) return {};
      // The held byte was a letter after all; this byte starts afresh.
      bytes_[0] = kC1Lead;
      if (c == kEscape) {
        state_ = State::kEscape;
      } else if (IsC1Lead(c)) {
        state_ = State::kC1Lead;
      } else if (!IsControlByte(c)) {
        bytes_[1] = c;
        return std::string_view(bytes_, 2);
      }
      // The new byte has opened a sequence, is itself held or was dropped, so only the earlier
      // byte goes out.
      return std::string_view(bytes_, 1);
    case State::kEscape:
      state_ = State::kText;
      if (c == '[') {
        state_ = State::kControlSequence;
        colourSetting_ = true;
        pending_ = "\x1b[";
      } else if (c == ']') {
        state_ = State::kCommandString;
      }
      return {};
    case State::kControlSequence:
      if (IsParameterOrIntermediateByte(c)) {
        // One byte other than a digit or semicolon rules out the whole sequence: ESC[1;31m is
        // passed on at its m, while ESC[?25l vanishes.
        colourSetting_ = colourSetting_ && IsColourParameter(c);
        if (pending_.size() < kLongestKept) pending_ += c;
        return {};
      }
      state_ = State::kText;
      if (c != 'm' || !colourSetting_) return {};
      pending_ += c;
      return pending_;
    case State::kCommandString:
      if (c == kBell) state_ = State::kText;
      if (c == kEscape) state_ = State::kCommandStringEscape;
      return {};
    // Only a backslash after the escape ends the string. A second escape keeps waiting for one,
    // and any other byte goes back to the string.
    case State::kCommandStringEscape:
      if (c == '\\') state_ = State::kText;
      if (c != kEscape && c != '\\') state_ = State::kCommandString;
      return {};
  }
  return {};
}

std::string_view TerminalControlFilter::Finish() {
  // A lone lead byte at the end is given back, while an unfinished sequence is dropped.
  bool held = state_ == State::kC1Lead;
  state_ = State::kText;
  if (!held) return {};
  bytes_[0] = kC1Lead;
  return std::string_view(bytes_, 1);
}

std::string WithoutTerminalControl(std::string_view text) {
  TerminalControlFilter filter;
  std::string kept;
  for (char c : text) kept.append(filter.Take(c));
  kept.append(filter.Finish());
  return kept;
}

}  // namespace vorbix
