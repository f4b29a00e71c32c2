#pragma once

#include <string>

#include "checker/file_problems.h"
#include "common/console.h"
#include "common/file_system.h"
#include "common/status.h"

namespace vorbix {

// Loads the template file at path with the generator's own loader and lists what a
// hand-editor got wrong: unknown keywords, variables used but never defined, templates
// without a text line, a small letter where only a new text line would give a capital,
// ":DO-n" beyond the templates and lines after ":END".
Status CheckTemplateFile(const std::string& path, FileSystem& files, Console& console,
                         std::string_view programPath, FileProblems& problems);

}  // namespace vorbix
