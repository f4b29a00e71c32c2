#include "common/terminal_control.h"

namespace vorbix {
namespace {

constexpr char kEscape = 27;
constexpr char kBell = 7;

bool IsColourParameter(char c) {
  return (c >= '0' && c <= '9') || c == ';';
}

bool IsParameterByte(char c) {
  return c >= 0x30 && c <= 0x3F;
}

}  // namespace

std::string_view TerminalControlFilter::Take(char c) {
  switch (state_) {
    case State::kText:
      if (c == kEscape) {
        state_ = State::kEscape;
        return {};
      }
      if (IsControlByte(c)) return {};
      byte_ = c;
      return std::string_view(&byte_, 1);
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
      if (IsParameterByte(c)) {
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
    case State::kCommandStringEscape:
      if (c == '\\') state_ = State::kText;
      if (c != kEscape && c != '\\') state_ = State::kCommandString;
      return {};
  }
  return {};
}

std::string WithoutTerminalControl(std::string_view text) {
  TerminalControlFilter filter;
  std::string kept;
  for (char c : text) kept.append(filter.Take(c));
  return kept;
}

}  // namespace vorbix
