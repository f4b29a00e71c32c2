#pragma once

namespace vorbix {

// Whether a run goes on or has ended, carried up to the program's entry so that the
// exit code is observable without the process ending.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(-1); }
  static Status Exit(int exitCode) { return Status(exitCode); }

  bool ok() const { return exitCode_ < 0; }
  int exitCode() const { return exitCode_ < 0 ? 0 : exitCode_; }

 private:
  explicit Status(int exitCode) : exitCode_(exitCode) {}
  int exitCode_;
};

// Carries an early end of a run up one level.
#define VORBIX_RETURN_IF_ENDED(expression)   \
  do {                                       \
    ::vorbix::Status status_ = (expression); \
    if (!status_.ok()) return status_;       \
  } while (false)

}  // namespace vorbix
