#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/process_runner.h"

namespace vorbix {

// Records every start instead of starting anything, and answers each with `end`.
class FakeProcessRunner final : public ProcessRunner {
 public:
  struct Start {
    std::string program, argument;
    bool operator==(const Start&) const = default;
  };

  ChildEnd RunAndWait(std::string_view program, std::string_view argument) override {
    starts.push_back({std::string(program), std::string(argument)});
    return end;
  }

  std::vector<Start> starts;
  ChildEnd end;
};

}  // namespace vorbix
