#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/testing/platform_test_world.h"
#include "generator/generator_world.h"

namespace vorbix {

// A word file and two templates that use it, for whole generator runs.
inline constexpr std::string_view kTestWords =
    ":NOUN\r\nowl\r\ncat\r\nteapot\r\n:ADJECTIVE\r\nred\r\nsleepy\r\n:VERB\r\nhop\r\nsing\r\n"
    ":PLURAL\r\nmice\r\n:PREP\r\nunder\r\n:PLACE\r\nRome\r\n:EXCLAM\r\nzap\r\n:TRANS\r\nthus\r\n";
inline constexpr std::string_view kTestTemplates =
    "-\r\n:@=NOUN\r\n:#=ADJECTIVE\r\nThe # @ sings under the moon.\r\n"
    "-\r\n:@=PLURAL\r\nAll @ hop, thus it is.\r\n";

// The generator's platform with its data files in memory beside /vorbix/vorbgen.
struct GeneratorTestWorld : PlatformTestWorld {
  explicit GeneratorTestWorld(std::vector<std::string> arguments, uint32_t clockStart = 4242)
      : PlatformTestWorld("/vorbix/vorbgen", std::move(arguments), clockStart) {
    files.Write("/vorbix/vorbgen.dat", kTestWords);
    files.Write("/vorbix/vorbgen.sen", kTestTemplates);
  }
};

}  // namespace vorbix
