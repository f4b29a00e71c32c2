#include "screen/colour.h"

#include <array>

#include "common/text_helpers.h"

namespace vorbix {
namespace {

// The packed ANSI code of each colour index.
constexpr std::array<uint8_t, 8> kPackedCodes = {37, 86, 83, 35, 87, 32, 181, 54};

constexpr char kWwivColourMark = '\x03';

}  // namespace

// A colour code never holds a line feed, so it goes to the console directly, not through
// WriteText, which resets the colour at every line feed.
void SetColour(Screen& screen, uint8_t index) {
  screen.currentColour = index;
  if (!screen.settings.ansiEnabled) return;
  if (screen.settings.ansiType == AnsiType::Wwiv) {
    const char code[] = {kWwivColourMark, static_cast<char>('0' + index)};
    screen.console.Write(std::string_view(code, sizeof code));
    return;
  }
  if (index < kPackedCodes.size()) WriteAnsiCode(screen, kPackedCodes[index]);
}

void WriteAnsiCode(Screen& screen, uint8_t code) {
  Text sequence = "\x1b";
  if (code > 150) {
    sequence += "[01;05;" + IntToText(code - 150);
  } else if (code > 100) {
    sequence += "[00;05;" + IntToText(code - 100);
  } else if (code > 50) {
    sequence += "[00;01;" + IntToText(code - 50);
  } else {
    sequence += "[00;" + IntToText(code);
  }
  sequence += 'm';
  screen.console.Write(sequence.view());
}

}  // namespace vorbix
