/*
 * Writes text in runs divided at line feeds, so the colour reset can go between a run and its line
 * feed.
 */
#include "screen/write_text.h"

#include "screen/colour.h"

namespace vorbix {

void WriteText(Screen& screen, const ShortString<80>& text) {
  std::string_view rest = text.view();
  for (std::size_t lineFeed; (lineFeed = rest.find('\n')) != std::string_view::npos;) {
    screen.console.Write(rest.substr(0, lineFeed));
    SetColour(screen, 0);
    screen.console.Write("\n");
    rest.remove_prefix(lineFeed + 1);
  }
  screen.console.Write(rest);
}

void NewLine(Screen& screen) {
  // With a "\r\n" line end the reset falls between the two characters.
  WriteText(screen, screen.console.lineEnd);
}

}  // namespace vorbix
