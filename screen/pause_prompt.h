#pragma once

#include <cstdint>
#include <string_view>

#include "common/short_string.h"
#include "screen/screen.h"

namespace vorbix {

inline constexpr std::string_view kPausePromptText = "[Pause- Space=Continue, Q=Quit]";

// Shows the pause prompt in colour 3 (the colour in force is written again after it), puts
// the text on the status line in the attribute's colours, waits for one key, erases the
// prompt with backspaces and returns the key.
char PausePrompt(Screen& screen, const Text& text, uint8_t attribute);

}  // namespace vorbix
