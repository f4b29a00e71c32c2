/*
 * Uses lineCount, already raised by the caller, to decide after each line break whether the
 * spinner turns and whether output pauses.
 */
#include "screen/spinner_and_pause.h"

#include <string_view>

#include "screen/pause_prompt.h"

namespace vorbix {
namespace {

constexpr std::string_view kSpinnerCycle = "\\|/-";
constexpr uint16_t kSpinnerInterval = 8;
constexpr char kEscape = 27;

char NextSpinnerChar(char spinnerChar) {
  std::size_t at = kSpinnerCycle.find(spinnerChar);
  // An unknown character counts as the first of the cycle, so '|' follows it.
  if (at == std::string_view::npos) at = 0;
  return kSpinnerCycle[(at + 1) % kSpinnerCycle.size()];
}

void TurnSpinner(Screen& screen) {
  LayoutState& layout = screen.layout;
  layout.spinnerChar = NextSpinnerChar(layout.spinnerChar);
  Text status = Text(screen.bannerLine) + ' ' + layout.spinnerChar;
  screen.console.WriteAt(0, 0, status.view(), kSpinnerAttribute);
}

bool EndsOutput(char key) {
  return key == kEscape || key == 'Q' || key == 'q';
}

}  // namespace

void AfterLineBreak(Screen& screen) {
  LayoutState& layout = screen.layout;
  // When both fall on one line, the pause comes second and its banner replaces the spinner text.
  if (layout.lineCount % kSpinnerInterval == 0) TurnSpinner(screen);
  uint8_t pauseLines = screen.settings.pauseLines;
  // Zero turns pausing off and must be tested before the division.
  if (pauseLines == 0 || layout.lineCount % pauseLines != 0) return;
  if (EndsOutput(PausePrompt(screen, screen.bannerLine, kPauseAttribute))) {
    layout.lineCount = screen.settings.maxLines;
  }
}

}  // namespace vorbix
