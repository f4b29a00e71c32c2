#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/file_system.h"

namespace vorbix {

// An input file of bytes in memory, handed out at most `chunk` at a time, so that what is
// read crosses the reader's refills.
class StringFile final : public InputFile {
 public:
  explicit StringFile(std::string bytes, std::size_t chunk = 3)
      : bytes_(std::move(bytes)), chunk_(chunk) {}
  long Read(char* buffer, std::size_t size) override {
    std::size_t n = std::min({size, chunk_, bytes_.size() - position_});
    bytes_.copy(buffer, n, position_);
    position_ += n;
    return static_cast<long>(n);
  }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

}  // namespace vorbix
