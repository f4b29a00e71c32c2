#include "common/status_line.h"

namespace vorbix {
namespace {

constexpr int kScreenColumns = 80;
constexpr std::string_view kSaveCursor = "\0337";
constexpr std::string_view kRestoreCursor = "\0338";
constexpr std::string_view kResetAttributes = "\033[0m";

// Text-mode colour numbers run blue-green-red in bits 0-2; the terminal's run red-green-blue.
int TerminalColour(int textModeColour) {
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[textModeColour & 7];
}

// Foreground bit 3 is the bright half of the palette; bit 7 blinks.
std::string Attributes(uint8_t attribute) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  int foregroundBase = (foreground & 8) ? 90 : 30;
  std::string sgr = "\033[0;" + std::to_string(foregroundBase + TerminalColour(foreground)) + ";" +
                    std::to_string(40 + TerminalColour(background));
  if (attribute & 0x80) sgr += ";5";
  return sgr + "m";
}

std::string MoveTo(int cell) {
  return "\033[" + std::to_string(cell / kScreenColumns + 1) + ";" +
         std::to_string(cell % kScreenColumns + 1) + "H";
}

}  // namespace

std::string StatusLineSequence(uint8_t column, uint8_t row, std::string_view text,
                               uint8_t attribute) {
  std::string out(kSaveCursor);
  out += Attributes(attribute);
  int cell = row * kScreenColumns + column;
  for (std::size_t k = 0; k < text.size(); ++k, ++cell) {
    // Placed explicitly at every row start, so a wider terminal wraps like an 80-column one.
    if (k == 0 || cell % kScreenColumns == 0) out += MoveTo(cell);
    out += text[k];
  }
  out += kResetAttributes;
  out += kRestoreCursor;
  return out;
}

}  // namespace vorbix
