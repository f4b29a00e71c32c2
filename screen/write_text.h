#pragma once

#include "common/short_string.h"
#include "screen/screen.h"

namespace vorbix {

// Writes the text (cut to 80 characters) to standard output, resetting the colour with
// SetColour(0) before every line feed in it. Changes neither column nor lineCount.
void WriteText(Screen& screen, const ShortString<80>& text);

// The console's line end with the colour reset before its line feed.
void NewLine(Screen& screen);

}  // namespace vorbix
