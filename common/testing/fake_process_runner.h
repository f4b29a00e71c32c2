#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/process_runner.h"

namespace vorbix {

// Records every start instead of starting anything, and answers each with `exitCode`.
class FakeProcessRunner final : public ProcessRunner {
 public:
  struct Start {
    std::string program, argument;
    bool operator==(const Start&) const = default;
  };

  int RunAndWait(std::string_view program, std::string_view argument) override {
    starts.push_back({std::string(program), std::string(argument)});
    return exitCode;
  }

  std::vector<Start> starts;
  int exitCode = 0;
};

}  // namespace vorbix
