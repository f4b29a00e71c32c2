/*
 * Writes and erases the prompt through WriteText, so column and lineCount stay as they were.
 */
#include "screen/pause_prompt.h"

#include "screen/colour.h"
#include "screen/write_text.h"

namespace vorbix {
namespace {

constexpr uint8_t kPromptColour = 3;

}  // namespace

char PausePrompt(Screen& screen, const Text& text, uint8_t attribute) {
  AsideScope prompt(screen.console);
  // Read first, because SetColour overwrites currentColour.
  uint8_t colourInForce = screen.currentColour;
  SetColour(screen, kPromptColour);
  WriteText(screen, kPausePromptText);
  SetColour(screen, colourInForce);
  screen.console.WriteAt(0, 0, text.view(), attribute);
  char key = screen.console.ReadKey();
  // Each round steps back, blanks one character and steps back again.
  for (std::size_t i = 0; i < kPausePromptText.size(); ++i) WriteText(screen, "\b \b");
  return key;
}

}  // namespace vorbix
