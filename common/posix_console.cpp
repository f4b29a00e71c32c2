#include "common/posix_console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/posix_key_decoding.h"
#include "common/posix_key_read_mode.h"
#include "common/posix_output.h"
#include "common/posix_status_device.h"
#include "common/signal_cleanup.h"
#include "common/status_line.h"

namespace vorbix {
namespace {

constexpr std::string_view kDefaultAttributes = "\033[0m";

}  // namespace

ConsoleChannels StandardConsoleChannels() {
  ConsoleChannels channels;
  const char* term = std::getenv("TERM");
  if (term != nullptr) channels.terminalType = term;
  return channels;
}

PosixConsole::PosixConsole() : PosixConsole(StandardConsoleChannels()) {}

PosixConsole::PosixConsole(ConsoleChannels channels)
    : channels_(std::move(channels)),
      inputIsTerminal_(isatty(channels_.input) == 1),
      outputIsTerminal_(isatty(channels_.output) == 1) {
  buffer_.reserve(kBufferSize);
}

PosixConsole::~PosixConsole() {
  Flush();
  if (resetAtEnd_) {
    WriteAllTo(channels_.output, kDefaultAttributes);
    WriteOnSignal(channels_.output, "");
  }
  if (statusFd_ >= 0) close(statusFd_);
}

void PosixConsole::Write(std::string_view bytes) {
  // Every escape that reaches standard output is a colour setting (data files keep no other),
  // whether from the colour switches or from a word file: either leaves the terminal changed.
  if (outputIsTerminal_ && !resetAtEnd_ && bytes.find(kEscapeKey) != std::string_view::npos) {
    ResetAttributesAtEnd();
  }
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  buffer_.append(bytes);
}

void PosixConsole::Flush() {
  if (buffer_.empty()) return;
  bool ok = WriteAllTo(channels_.output, buffer_);
  int error = errno;
  buffer_.clear();
  if (!ok) EndOnWriteError(error, channels_.error);
}

char PosixConsole::ReadKey() {
  Flush();
  if (!inputIsTerminal_) return NextByte().value_or('Q');
  return ReadTerminalKey();
}

std::optional<char> PosixConsole::NextByte() {
  if (!pendingByte_) return ReadByte(channels_.input);
  std::optional<char> byte = pendingByte_;
  pendingByte_.reset();
  return byte;
}

char PosixConsole::ReadTerminalKey() {
  KeyReadMode mode(channels_.input);
  std::optional<char> key = NextByte();
  if (!key) return 'Q';
  if (*key != kEscapeKey) return *key;
  return KeyAfterEscape(channels_.input, pendingByte_);
}

int PosixConsole::StatusTerminal() {
  if (statusChecked_) return statusFd_;
  statusChecked_ = true;
  statusFd_ = OpenStatusDevice(channels_.output, channels_.terminalType, channels_.statusDevice);
  return statusFd_;
}

void PosixConsole::WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) {
  int terminal = StatusTerminal();
  if (terminal < 0) return;
  Flush();
  // The status line is decoration: a failed write to it is not an output error.
  WriteAllTo(terminal, StatusLineSequence(column, row, text, attribute));
}

void PosixConsole::WriteErrorLine(std::string_view line) {
  Flush();
  std::string out(line);
  out += '\n';
  WriteAllTo(channels_.error, out);
}

void PosixConsole::ResetAttributesAtEnd() {
  if (resetAtEnd_ || !outputIsTerminal_) return;
  resetAtEnd_ = true;
  // A signal loses what the buffer holds, but not the reset.
  WriteOnSignal(channels_.output, kDefaultAttributes);
}

}  // namespace vorbix
