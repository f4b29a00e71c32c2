#pragma once

#include <optional>
#include <string>

#include "common/console.h"

namespace vorbix {

// Where a console reads and writes: file descriptors, the device of the status line and
// the terminal type that decides whether the status line is written at all.
struct ConsoleChannels {
  int input = 0;
  int output = 1;
  int error = 2;
  std::string statusDevice = "/dev/tty";
  std::string terminalType;  // empty when unknown
};

// The standard descriptors, the controlling terminal and TERM of this process.
ConsoleChannels StandardConsoleChannels();

// Standard output through one buffer of our own, flushed before every key read, every
// status-line write and at the end; the status line only when standard output is a
// terminal; a failed write ends the process (quietly for a closed pipe, else with exit code 1
// and a line on standard error). On a terminal, once any escape (a colour setting) was
// written, the last output resets the attributes, also when a signal ends the program. Keys
// come one per read, without echo on a terminal, where an escape sequence is one key 0.
class PosixConsole final : public Console {
 public:
  PosixConsole();
  explicit PosixConsole(ConsoleChannels channels);
  ~PosixConsole() override;
  PosixConsole(const PosixConsole&) = delete;
  PosixConsole& operator=(const PosixConsole&) = delete;

  void Write(std::string_view bytes) override;
  void Flush() override;
  char ReadKey() override;
  void WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) override;
  void WriteErrorLine(std::string_view line) override;
  void ResetAttributesAtEnd() override;

 private:
  static constexpr std::size_t kBufferSize = 1 << 15;

  char ReadTerminalKey();
  std::optional<char> NextByte();
  int StatusTerminal();

  ConsoleChannels channels_;
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  std::string buffer_;
  std::optional<char> pendingByte_;  // read after an escape that began no sequence
  bool resetAtEnd_ = false;
  bool statusChecked_ = false;
  int statusFd_ = -1;
};

}  // namespace vorbix
