// Shows the pause prompt on the real console a number of times (the first argument, 3 by
// default) and reports the code of each key read, for checks on a real terminal.
#include "common/number_reader.h"
#include "common/posix_console.h"
#include "common/random_source.h"
#include "common/text_helpers.h"
#include "screen/pause_prompt.h"
#include "screen/screen.h"
#include "screen/spinner_and_pause.h"
#include "screen/write_text.h"

int main(int argc, char** argv) {
  using namespace vorbix;
  int prompts = argc > 1 ? ParseNumber(argv[1]) : 3;
  PosixConsole console;
  ScreenSettings settings;
  settings.ansiEnabled = true;
  RandomSource random;
  Screen screen(console, settings, random, "Vorbix console probe");
  WriteText(screen, "probe ready");
  NewLine(screen);
  for (int i = 0; i < prompts; ++i) {
    char key = PausePrompt(screen, screen.bannerLine, kPauseAttribute);
    WriteText(screen, "key " + IntToText(static_cast<unsigned char>(key)));
    NewLine(screen);
  }
  WriteText(screen, "probe done");
  NewLine(screen);
  return 0;
}
