#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/clock.h"
#include "common/platform.h"
#include "common/testing/fake_console.h"
#include "common/testing/fake_process_runner.h"
#include "common/testing/memory_file_system.h"
#include "common/unpredictable_byte.h"

namespace vorbix {

// A program's whole platform in memory, for tests of whole runs: a scripted clock and byte,
// an empty memory file system, a fake console and a process runner that starts nothing.
struct PlatformTestWorld {
  PlatformTestWorld(std::string programPath, std::vector<std::string> arguments,
                    uint32_t clockStart)
      : clock(clockStart), platform{clock,
                                    unpredictable,
                                    files,
                                    console,
                                    processes,
                                    std::move(programPath),
                                    std::move(arguments)} {}

  ScriptedClock clock;
  ScriptedUnpredictableByte unpredictable;
  MemoryFileSystem files;
  FakeConsole console;
  FakeProcessRunner processes;
  Platform platform;
};

}  // namespace vorbix
