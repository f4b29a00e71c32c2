/*
 * Answers the options that ask for help or the version, writing to the given console.
 * AnswerUnixOption looks for the option with FindUnixOption and hands over to the matching writer;
 * its result tells the caller whether such an option was found.
 */
#include "common/unix_options.h"

#include <string>

namespace vorbix {

UnixOption FindUnixOption(const std::vector<std::string>& arguments) {
  // Arguments are compared whole and in order, so with --version before -h the version wins.
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") return UnixOption::Help;
    if (argument == "--version") return UnixOption::Version;
  }
  return UnixOption::None;
}

void WriteVersionLine(Console& console, std::string_view programName) {
  console.Write(std::string(programName) + " (Vorbix) " + std::string(kVorbixVersion) + "\n");
}

void WriteHelpLines(Console& console, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    console.Write(line);
    console.Write("\n");
  }
}

bool AnswerUnixOption(Console& console, const std::vector<std::string>& arguments,
                      std::string_view programName, std::span<const std::string_view> help) {
  switch (FindUnixOption(arguments)) {
    case UnixOption::Help:
      WriteHelpLines(console, help);
      return true;
    case UnixOption::Version:
      WriteVersionLine(console, programName);
      return true;
    case UnixOption::None:
      return false;
  }
  // Reached only by a value outside the enumerators; it gives every path a result.
  return false;
}

}  // namespace vorbix
