/*
 * Declares the process runner that is built on POSIX spawn and wait calls.
 */
#pragma once

#include "common/process_runner.h"

namespace vorbix {

class PosixProcessRunner final : public ProcessRunner {
 public:
  ChildEnd RunAndWait(std::string_view program, std::string_view argument) override;
};

}  // namespace vorbix
