/*
 * Copies the bytes only when line feeds are on and there is a carriage return to drop.
 */
#include "generator/line_feed_console.h"

#include <string>

namespace vorbix {

void LineFeedConsole::Write(std::string_view bytes) {
  if (!lineFeeds_ || bytes.find('\r') == std::string_view::npos) {
    inner_.Write(bytes);
    return;
  }
  std::string out(bytes);
  std::erase(out, '\r');
  inner_.Write(out);
}

}  // namespace vorbix
