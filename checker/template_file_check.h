#pragma once

#include <string>

#include "checker/file_problems.h"
#include "common/console.h"
#include "common/file_system.h"
#include "common/status.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// Where the template file is read from, and the words it is judged against.
struct TemplateCheckSource {
  FileSystem& files;
  Console& console;
  std::string_view programPath;
  const Lexicon* words;  // the word file's tables; null when it gave none to judge by
};

// Loads the template file at path with the generator's own loader and lists what a
// hand-editor got wrong: a file with no template, of another kind or not text; text before
// the first template; definitions of no variable and unknown keywords; keywords that draw
// from an empty section; variables used but never defined; text lines that can print nothing
// or are longer than a line holds; templates without a text line or whose last text line has
// no sentence end; a small letter where only a new text line gives a capital; more templates
// or bytes than the store holds; ":DO-n" beyond the templates and lines after ":END".
Status CheckTemplateFile(const std::string& path, const TemplateCheckSource& source,
                         FileProblems& problems);

}  // namespace vorbix
