#pragma once

#include <string>

#include "common/console.h"

namespace vorbix {

// Standard output through one buffer of our own, keys from standard input, the status line
// on the controlling terminal.
class PosixConsole final : public Console {
 public:
  PosixConsole();
  ~PosixConsole() override;
  void Write(std::string_view bytes) override;
  void Flush() override;
  char ReadKey() override;
  void WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) override;
  void WriteErrorLine(std::string_view line) override;

 private:
  static constexpr std::size_t kBufferSize = 1 << 15;
  std::string buffer_;
};

}  // namespace vorbix
