#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/utf8_cut.h"

namespace vorbix {

// A byte text of fixed capacity N (1 to 255). Every store and every append keeps only
// the first N characters, so a value never grows past its capacity and never allocates.
// A store, an append of a text or a replacement that is cut never ends inside a UTF-8
// character that the bytes given complete (see utf8_cut.h); a single character appended to
// a full text is dropped.
template <std::size_t N>
class ShortString {
  static_assert(N >= 1 && N <= 255, "capacity must be 1 to 255");

 public:
  static constexpr std::size_t kCapacity = N;

  constexpr ShortString() = default;
  ShortString(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose
  ShortString(const char* text) { Assign(text); }       // NOLINT
  template <std::size_t M>
  ShortString(const ShortString<M>& other) {  // NOLINT
    Assign(other.view());
  }

  void Assign(std::string_view text) {
    length_ = static_cast<uint8_t>(text.size() <= N ? text.size() : Utf8CutLength(text, N));
    if (length_ > 0) std::memcpy(chars_, text.data(), length_);
  }
  ShortString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  ShortString& operator=(const char* text) {
    Assign(text);
    return *this;
  }
  template <std::size_t M>
  ShortString& operator=(const ShortString<M>& other) {
    Assign(other.view());
    return *this;
  }

  // Appends as much of the text as the capacity leaves room for.
  ShortString& Append(std::string_view text) {
    std::size_t room = N - length_;
    std::size_t take = text.size() < room ? text.size() : room;
    if (take > 0) std::memcpy(chars_ + length_, text.data(), take);
    length_ = static_cast<uint8_t>(length_ + take);
    if (take < text.size())
      length_ -= static_cast<uint8_t>(Utf8BytesToDrop(view(), text.substr(take)));
    return *this;
  }
  ShortString& Append(char c) {
    if (length_ < N) chars_[length_++] = c;
    return *this;
  }
  ShortString& operator+=(std::string_view text) { return Append(text); }
  ShortString& operator+=(char c) { return Append(c); }
  template <std::size_t M>
  ShortString& operator+=(const ShortString<M>& other) {
    return Append(other.view());
  }

  // Puts the text in place of the characters from start up to end (start <= end <= size()),
  // keeping the first N characters of the result; the text must not lie inside this one.
  void Replace(std::size_t start, std::size_t end, std::string_view text) {
    std::size_t put = text.size() < N - start ? text.size() : N - start;
    std::size_t room = N - start - put, rest = length_ - end;
    std::size_t kept = rest < room ? rest : room;
    // The first bytes that the cut leaves out, taken before the move overwrites them.
    char cutOff[3];
    std::size_t cutOffSize = 0;
    for (std::size_t i = put; i < text.size() && cutOffSize < 3; ++i)
      cutOff[cutOffSize++] = text[i];
    for (std::size_t i = end + kept; i < length_ && cutOffSize < 3; ++i) {
      cutOff[cutOffSize++] = chars_[i];
    }
    std::memmove(chars_ + start + put, chars_ + end, kept);
    if (put > 0) std::memcpy(chars_ + start, text.data(), put);
    length_ = static_cast<uint8_t>(start + put + kept);
    if (cutOffSize > 0) {
      length_ -=
          static_cast<uint8_t>(Utf8BytesToDrop(view(), std::string_view(cutOff, cutOffSize)));
    }
  }

  // Keeps the first n characters (n at most the length).
  void Truncate(std::size_t n) {
    if (n < length_) length_ = static_cast<uint8_t>(n);
  }
  void Clear() { length_ = 0; }

  std::size_t size() const { return length_; }
  std::size_t length() const { return length_; }
  bool empty() const { return length_ == 0; }
  // Zero-based access; the caller keeps the index below size().
  char operator[](std::size_t i) const { return chars_[i]; }
  char& operator[](std::size_t i) { return chars_[i]; }
  char front() const { return chars_[0]; }
  char back() const { return chars_[length_ - 1]; }
  const char* data() const { return chars_; }
  std::string_view view() const { return std::string_view(chars_, length_); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT

  friend bool operator==(const ShortString& a, const ShortString& b) {
    return a.view() == b.view();
  }
  friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const ShortString& a, const char* b) {
    return a.view() == std::string_view(b);
  }

 private:
  uint8_t length_ = 0;
  char chars_[N];
};

// Generated text and file lines.
using Text = ShortString<255>;

// Concatenation gives a text of capacity 255, cut at its end.
template <std::size_t N>
Text operator+(const ShortString<N>& a, std::string_view b) {
  Text result(a.view());
  result.Append(b);
  return result;
}
template <std::size_t N>
Text operator+(const ShortString<N>& a, const char* b) {
  return a + std::string_view(b);
}
template <std::size_t N>
Text operator+(const ShortString<N>& a, char b) {
  Text result(a.view());
  result.Append(b);
  return result;
}
template <std::size_t N>
Text operator+(std::string_view a, const ShortString<N>& b) {
  Text result(a);
  result.Append(b.view());
  return result;
}
template <std::size_t N>
Text operator+(const char* a, const ShortString<N>& b) {
  return std::string_view(a) + b;
}
template <std::size_t N, std::size_t M>
Text operator+(const ShortString<N>& a, const ShortString<M>& b) {
  Text result(a.view());
  result.Append(b.view());
  return result;
}

}  // namespace vorbix
