#pragma once

#include "screen/screen.h"

namespace vorbix {

inline constexpr uint8_t kSpinnerAttribute = kYellowOnBlue;
inline constexpr uint8_t kPauseAttribute = kBrightWhiteOnBlue;

// After a line break of text layout: at every eighth lineCount turns the spinner and shows
// it after the banner on the status line; at every pauseLines-th shows the pause prompt,
// and escape, "Q" or "q" there sets lineCount to maxLines.
void AfterLineBreak(Screen& screen);

}  // namespace vorbix
