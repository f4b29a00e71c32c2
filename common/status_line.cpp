#include "common/status_line.h"

namespace vorbix {
namespace {

constexpr int kScreenColumns = 80;

// Text-mode colour numbers run blue-green-red in bits 0-2; the terminal's run red-green-blue.
int TerminalColour(int textModeColour) {
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[textModeColour & 7];
}

std::string Attributes(uint8_t attribute) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  std::string sgr = "\x1b[0";
  int fg = TerminalColour(foreground);
  sgr += (foreground & 8) ? ";" + std::to_string(90 + fg) : ";" + std::to_string(30 + fg);
  sgr += ";" + std::to_string(40 + TerminalColour(background));
  if (attribute & 0x80) sgr += ";5";
  return sgr + "m";
}

std::string MoveTo(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

std::string StatusLineSequence(uint8_t column, uint8_t row, std::string_view text,
                               uint8_t attribute) {
  std::string out = "\x1b" "7" + Attributes(attribute);
  int cell = row * kScreenColumns + column;
  for (std::size_t k = 0; k < text.size(); ++k, ++cell) {
    if (k == 0 || cell % kScreenColumns == 0) out += MoveTo(cell / kScreenColumns, cell % kScreenColumns);
    out += text[k];
  }
  return out + "\x1b[0m\x1b" "8";
}

}  // namespace vorbix
