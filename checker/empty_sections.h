#pragma once

#include <string>

#include "lexicon/lexicon.h"

namespace vorbix {

// The section a marker character draws its word from when that section is empty, as its
// header (":ADJECTIVE"); empty when the marker draws from no single section or that section
// holds entries. Such a marker can make its text print nothing.
std::string EmptySectionOf(char marker, const Lexicon& lexicon);

}  // namespace vorbix
