#pragma once

#include <string>

#include "checker/file_problems.h"
#include "common/console.h"
#include "common/file_system.h"
#include "common/status.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// Loads the template file at path with the generator's own loader and lists what a
// hand-editor got wrong: unknown keywords, keywords that draw from a section the lexicon
// (the word file's) holds empty, variables used but never defined, text lines that can print
// nothing, templates without a text line, a small letter where only a new text line would
// give a capital, ":DO-n" beyond the templates and lines after ":END".
Status CheckTemplateFile(const std::string& path, FileSystem& files, Console& console,
                         std::string_view programPath, const Lexicon& lexicon,
                         FileProblems& problems);

}  // namespace vorbix
