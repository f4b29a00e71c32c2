#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "common/testing/fake_console.h"
#include "common/testing/fake_process_runner.h"
#include "common/testing/memory_file_system.h"
#include "generator/generator_world.h"

namespace vorbix {

// A word file and two templates that use it, for whole generator runs.
inline constexpr std::string_view kTestWords =
    ":NOUN\r\nowl\r\ncat\r\nteapot\r\n:ADJECTIVE\r\nred\r\nsleepy\r\n:VERB\r\nhop\r\nsing\r\n"
    ":PLURAL\r\nmice\r\n:PREP\r\nunder\r\n:PLACE\r\nRome\r\n:EXCLAM\r\nzap\r\n:TRANS\r\nthus\r\n";
inline constexpr std::string_view kTestTemplates =
    "-\r\n:@=NOUN\r\n:#=ADJECTIVE\r\nThe # @ sings under the moon.\r\n"
    "-\r\n:@=PLURAL\r\nAll @ hop, thus it is.\r\n";

// The generator's platform with a scripted clock, a fake console and its data files in
// memory beside /vorbix/vorbgen.
struct GeneratorTestWorld {
  explicit GeneratorTestWorld(std::vector<std::string> arguments, uint32_t clockStart = 4242)
      : clock(clockStart), platform{clock,
                                    unpredictable,
                                    files,
                                    console,
                                    processes,
                                    "/vorbix/vorbgen",
                                    std::move(arguments)} {
    files.Write("/vorbix/vorbgen.dat", kTestWords);
    files.Write("/vorbix/vorbgen.sen", kTestTemplates);
  }

  ScriptedClock clock;
  ScriptedUnpredictableByte unpredictable;
  MemoryFileSystem files;
  FakeConsole console;
  FakeProcessRunner processes;  // the generator starts no child
  Platform platform;
};

}  // namespace vorbix
