#pragma once

#include <string_view>

namespace vorbix {

// What is undone when SIGINT, SIGTERM or SIGHUP ends the program: a temporary file is
// removed and the terminal's attributes are reset, then the signal ends the program the
// conventional way. A signal the program was started to ignore stays ignored.

// Removes the file if a signal ends the program before ForgetOnSignal for it. Holds a few
// names at once; false when every place is taken or the name is too long to keep.
bool RemoveOnSignal(std::string_view path);
void ForgetOnSignal(std::string_view path);

// Writes the bytes to the descriptor if a signal ends the program; empty bytes forget it.
void WriteOnSignal(int fd, std::string_view bytes);

// Does the above, for a handler of its own that is about to end the program. Safe in a
// signal handler.
void RunSignalCleanup();

}  // namespace vorbix
