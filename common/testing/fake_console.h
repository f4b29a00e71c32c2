/*
 * Keeps what a program shows in public members that a test reads afterwards, and serves keys from
 * the front of a queue the test fills beforehand. Positioned writes and error lines are recorded
 * apart from `output`.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/console.h"

namespace vorbix {

// Records everything written and answers key reads from a script ("Q" when it runs out).
class FakeConsole final : public Console {
 public:
  struct StatusWrite {
    int column, row;
    std::string text;
    int attribute;
  };

  void Write(std::string_view bytes) override { output.append(bytes); }
  void Flush() override { ++flushes; }
  char ReadKey() override {
    // Counted before the queue is looked at, so the 'Q' answers count as well.
    ++keyReads;
    if (keys.empty()) return 'Q';
    char key = keys.front();
    keys.pop_front();
    return key;
  }
  void WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) override {
    statusWrites.push_back({column, row, std::string(text), attribute});
  }
  void WriteErrorLine(std::string_view line) override {
    errors.append(line);
    errors += '\n';
  }

  std::string output;
  std::string errors;
  std::deque<char> keys;
  std::vector<StatusWrite> statusWrites;
  int flushes = 0;
  int keyReads = 0;
};

}  // namespace vorbix
