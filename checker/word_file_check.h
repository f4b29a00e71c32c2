#pragma once

#include <string>

#include "checker/file_problems.h"
#include "common/status.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// Loads the word file at path with the generator's own loader into the lexicon and lists
// what a hand-editor got wrong: unknown section headers, entries the tables drop or cut,
// markers that draw from an empty category and lines after ":END". A file the loader cannot
// read ends with its status, its message written as the generator writes it.
Status CheckWordFile(const std::string& path, const WordFileSource& source, Lexicon& lexicon,
                     FileProblems& problems);

}  // namespace vorbix
