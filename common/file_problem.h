#pragma once

#include <string_view>

#include "common/console.h"
#include "common/file_system.h"

namespace vorbix {

// Writes one line on standard error that names the program (the file name of its path), what
// it could not do, the file with its full path and the operating system's reason:
// "vorbsift: cannot open dictionary /home/u/Vorbgen.Dct: No such file or directory".
// The reason is left out when none is known.
void ReportFileProblem(Console& console, FileSystem& files, std::string_view programPath,
                       std::string_view action, std::string_view path, std::string_view reason);

}  // namespace vorbix
