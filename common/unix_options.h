#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/version.h"

namespace vorbix {

// The options every program understands besides its own switches.
enum class UnixOption { None, Help, Version };

// The first of "--help", "-h" and "--version" among the arguments, as spelled.
UnixOption FindUnixOption(const std::vector<std::string>& arguments);

// "NAME (Vorbix) VERSION" on one line.
void WriteVersionLine(Console& console, std::string_view programName);

// Lines ended by a bare line feed, as a Unix tool's help is.
void WriteHelpLines(Console& console, std::span<const std::string_view> lines);

// Writes the help lines or the version line for the option; true when it wrote one.
bool AnswerUnixOption(Console& console, const std::vector<std::string>& arguments,
                      std::string_view programName, std::span<const std::string_view> help);

}  // namespace vorbix
