#pragma once

#include <memory>
#include <string_view>

#include "common/file_system.h"
#include "common/short_string.h"

namespace vorbix {

// Reads DOS text through a large buffer: a line ends at CR, CR LF or a bare LF, and a
// character of code 26 ends the text as the end of the file does.
class TextReader {
 public:
  static constexpr int kEnd = -1;

  static constexpr std::size_t kDefaultBlockSize = 1 << 16;

  // Reads the file `blockSize` bytes at a time.
  explicit TextReader(InputFile& file, std::size_t blockSize = kDefaultBlockSize);

  // The next character without taking it, or kEnd.
  int Peek();
  void Skip() { ++position_; }
  // Bytes that may be read after the end of Buffered(), so a scan may look at several
  // characters at once; what they hold has no meaning.
  static constexpr std::size_t kReadAhead = 128;

  // The characters that are read but not yet taken, reading more when none are; empty at
  // the end of the text. Valid until the next call; Skip(n) takes n of them.
  std::string_view Buffered() {
    if (position_ >= length_ && !Fill()) return std::string_view();
    return std::string_view(buffer_.get() + position_, length_ - position_);
  }
  void Skip(std::size_t n) { position_ += n; }
  // True when no character is left before the end of the text.
  bool AtEnd() { return Peek() == kEnd; }
  // The rest of the current line without its terminal control (see TerminalControlFilter),
  // at most 255 characters of what stays; the remainder of a longer line and the line end
  // are skipped. At the end of the text it gives the empty text.
  Text ReadLine();
  // Takes one line end (CR, CR LF or LF) if one is next.
  void SkipLineEnd();
  // The runtime error number of a failed read, 0 when every read succeeded.
  int error() const { return error_; }

 private:
  bool Fill();

  InputFile& file_;
  std::size_t blockSize_;
  std::unique_ptr<char[]> buffer_;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

}  // namespace vorbix
