#pragma once

#include "common/process_runner.h"

namespace vorbix {

class PosixProcessRunner final : public ProcessRunner {
 public:
  int RunAndWait(std::string_view program, std::string_view argument) override;
  std::string WhyNotStarted() const override { return startProblem_; }

 private:
  std::string startProblem_;
};

}  // namespace vorbix
