#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace vorbix {

// The one owner of the program's signal handlers. Every signal that ends a program by
// default (hang-up, interrupt, quit, broken pipe, terminate, the two user signals, the
// alarms and profiling timers, the CPU limit and the real-time signals) first undoes what
// is registered here: the files the run made are removed, the terminal's attributes are
// reset and its mode restored; then the same signal ends the program the conventional way.
// A stop (Ctrl-Z) restores the terminal's mode while stopped. A signal the program was
// started to ignore stays ignored. Past a file-size limit a write fails with "File too
// large", which the program reports, instead of the limit's signal ending it in silence.

// Installs the handlers; at most once, and also by the first registration below. Until
// something is registered there is nothing to undo, and a signal's own default is the same
// end, so a run that registers nothing (one quote into a pipe) sets up no handler at all.
void InstallSignalCleanup();

// Past a file-size limit a write fails with "File too large" instead of the limit's signal
// ending the program; set at start, since any write may meet the limit.
void FailWritesPastFileSizeLimit();

// Removes the file if a signal ends the program before ForgetOnSignal for it. Holds a few
// names at once; false when every place is taken or the name is too long to keep. Only a
// file the run has made itself is registered, while the ending signals are held
// (EndingSignalsHeld), so that no signal can remove a file of the same name made by another.
bool RemoveOnSignal(std::string_view path);
void ForgetOnSignal(std::string_view path);

// Writes the bytes to the descriptor if a signal ends the program; empty bytes forget it.
void WriteOnSignal(int fd, std::string_view bytes);

// Puts the terminal back into the mode `restore` if a signal ends or stops the program;
// once it is continued after a stop, `keyMode` is set again.
void RestoreTerminalOnSignal(int fd, const termios& restore, const termios& keyMode);
void ForgetTerminalOnSignal();

// Does all the above, for a program that is about to end on its own. Safe in a signal
// handler.
void RunSignalCleanup();

// The ending signals wait while one lives, and arrive when it goes.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace vorbix
