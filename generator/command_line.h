#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/status.h"
#include "generator/generator_settings.h"

namespace vorbix {

// Applies the switches to the settings, argument by argument, each argument tried against
// every switch in order. No argument is an error; /? shows the usage screen and ends the
// run with exit code 0 before any later argument is looked at. /LF anywhere sets the
// console's line end to a bare line feed before anything is written.
Status ParseCommandLine(const std::vector<std::string>& arguments, GeneratorSettings& settings,
                        Console& console);

// Whether the arguments that ParseCommandLine would look at ask for the text alone, so that
// the run knows it before the command line is read.
bool AsksForBareOutput(const std::vector<std::string>& arguments);

// Writes the usage screen as plain lines and ends the run with exit code 0.
Status ShowUsage(Console& console);

// The help of -h and --help: the usage screen's list of switches under a Unix usage line,
// and the switches and settings that the screen does not list.
std::vector<std::string_view> HelpLines();

}  // namespace vorbix
