#include "common/text_reader.h"

#include "common/runtime_error.h"

namespace vorbix {
namespace {

constexpr char kEndOfText = 26;

}  // namespace

TextReader::TextReader(InputFile& file) : file_(file), buffer_(new char[kBufferSize]) {}

bool TextReader::Fill() {
  if (ended_) return false;
  long n = file_.Read(buffer_.get(), kBufferSize);
  if (n <= 0) {
    if (n < 0) error_ = kErrorAccessDenied;
    ended_ = true;
    return false;
  }
  position_ = 0;
  length_ = static_cast<std::size_t>(n);
  return true;
}

int TextReader::Peek() {
  if (position_ >= length_ && !Fill()) return kEnd;
  char c = buffer_[position_];
  if (c == kEndOfText) {
    // Everything after the end-of-text mark is never read.
    ended_ = true;
    length_ = position_;
    return kEnd;
  }
  return static_cast<unsigned char>(c);
}

void TextReader::SkipLineEnd() {
  int c = Peek();
  if (c == '\r') {
    Skip();
    if (Peek() == '\n') Skip();
  } else if (c == '\n') {
    Skip();
  }
}

Text TextReader::ReadLine() {
  Text line;
  for (int c = Peek(); c != kEnd && c != '\r' && c != '\n'; c = Peek()) {
    line.Append(static_cast<char>(c));
    Skip();
  }
  SkipLineEnd();
  return line;
}

}  // namespace vorbix
