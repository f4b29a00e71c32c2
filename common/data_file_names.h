#pragma once

#include <string_view>

namespace vorbix {

// The names the programs look for their files by, matched ignoring case on disk.
inline constexpr std::string_view kWordFileName = "vorbgen.dat";
inline constexpr std::string_view kTemplateFileName = "vorbgen.sen";
inline constexpr std::string_view kDictionaryName = "Vorbgen.Dct";
// The word file the picker makes for the generator's next run.
inline constexpr std::string_view kPickedWordFileName = "vorbgen.tmp";
// The chooser's program, which the picker starts.
inline constexpr std::string_view kChooserProgramName = "vorbsift";

}  // namespace vorbix
