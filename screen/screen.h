#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/random_source.h"
#include "common/short_string.h"

namespace vorbix {

enum class AnsiType : uint8_t { Normal, Wwiv };

// The two colours of the status line, as text-mode attribute bytes.
inline constexpr uint8_t kBrightWhiteOnBlue = 0x1F;
inline constexpr uint8_t kYellowOnBlue = 0x1E;

// The settings that text layout and colour read.
struct ScreenSettings {
  bool streamMode = false;
  uint16_t paragraphLength = 5;
  uint8_t maxLineLength = 75;
  uint16_t maxLines = 20;
  uint8_t pauseLines = 0;
  bool angleMode = false;
  bool ansiEnabled = false;
  AnsiType ansiType = AnsiType::Normal;
};

// The state of text layout.
struct LayoutState {
  uint8_t lineLength = 75;
  uint8_t angleMax = 75;
  bool angleGrowing = false;
  uint8_t column = 0;
  uint16_t lineCount = 0;
  char lastChar = ':';
  bool firstIndentDone = false;
  ShortString<80> margin;
  char spinnerChar = '\\';
};

// The left margin of every line text layout begins: leftSpacing spaces, at most 80.
inline void SetMargin(LayoutState& layout, uint8_t leftSpacing) {
  layout.margin = std::string(leftSpacing, ' ');
}

// Everything text output reads and changes.
struct Screen {
  Screen(Console& console, const ScreenSettings& settings, RandomSource& random,
         std::string_view bannerLine)
      : console(console), settings(settings), random(random), bannerLine(bannerLine) {}

  Console& console;
  const ScreenSettings& settings;
  RandomSource& random;
  std::string_view bannerLine;  // shown on the status line
  LayoutState layout;
  uint8_t currentColour = 0;
};

}  // namespace vorbix
