#pragma once

#include <string>

#include "checker/file_problems.h"
#include "common/status.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// Whether any table of the lexicon holds a word.
bool HoldsWords(const Lexicon& lexicon);

// Loads the word file at path with the generator's own loader into the lexicon and lists
// what a hand-editor got wrong: a file with no entry, of the other kind or not text; unknown
// and repeated section headers; entries before the first header, past a table's room or
// longer than a word; markers meant as text, tabs between words, markers that draw from an
// empty section, sections that only expand into themselves, and lines after ":END". A file
// the loader cannot read ends with its status, its message written as the generator's.
Status CheckWordFile(const std::string& path, const WordFileSource& source, Lexicon& lexicon,
                     FileProblems& problems);

}  // namespace vorbix
