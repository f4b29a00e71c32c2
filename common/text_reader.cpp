#include "common/text_reader.h"

#include <cstring>

#include "common/runtime_error.h"
#include "common/terminal_control.h"

namespace vorbix {
namespace {

constexpr char kEndOfText = 26;

// The start of a line: what a text holds and the few bytes after it that tell whether the
// cut to the text's capacity would split a character.
class LineStart {
 public:
  void Append(std::string_view bytes) {
    std::size_t take = bytes.size() < kRoom - size_ ? bytes.size() : kRoom - size_;
    if (take > 0) std::memcpy(bytes_ + size_, bytes.data(), take);
    size_ += take;
  }
  std::string_view view() const { return std::string_view(bytes_, size_); }

 private:
  static constexpr std::size_t kRoom = Text::kCapacity + 3;
  char bytes_[kRoom];
  std::size_t size_ = 0;
};

}  // namespace

TextReader::TextReader(InputFile& file, std::size_t blockSize)
    : file_(file), blockSize_(blockSize), buffer_(new char[blockSize + kReadAhead]()) {}

bool TextReader::Fill() {
  if (ended_) return false;
  long n = file_.Read(buffer_.get(), blockSize_);
  if (n <= 0) {
    if (n < 0) error_ = kErrorAccessDenied;
    ended_ = true;
    return false;
  }
  position_ = 0;
  length_ = static_cast<std::size_t>(n);
  // Everything after the end-of-text mark is never read.
  if (const void* mark = std::memchr(buffer_.get(), kEndOfText, length_)) {
    length_ = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.get());
    ended_ = true;
  }
  return length_ > 0;
}

int TextReader::Peek() {
  if (position_ >= length_ && !Fill()) return kEnd;
  return static_cast<unsigned char>(buffer_[position_]);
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
  LineStart line;
  TerminalControlFilter filter;
  // The filter only takes over once a line shows a byte it might drop; from then on it
  // sees every byte of the line, so a sequence split across refills is still dropped whole.
  bool filtering = false;
  for (std::string_view rest = Buffered(); !rest.empty(); rest = Buffered()) {
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') {
      filtering = filtering || MayStartControl(rest[end]);
      ++end;
    }
    if (filtering) {
      for (char c : rest.substr(0, end)) line.Append(filter.Take(c));
    } else {
      line.Append(rest.substr(0, end));
    }
    Skip(end);
    if (end < rest.size()) break;
  }
  if (filtering) line.Append(filter.Finish());
  SkipLineEnd();
  return Text(line.view());
}

}  // namespace vorbix
