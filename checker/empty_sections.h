#pragma once

#include <string>
#include <vector>

#include "checker/file_problems.h"
#include "lexicon/lexicon.h"

namespace vorbix {

// The section a marker character draws its word from when that section is empty, as its
// header (":ADJECTIVE"); empty when the marker draws from no single section or that section
// holds entries. Such a marker can make its text print nothing.
std::string EmptySectionOf(char marker, const Lexicon& lexicon);

// The lines that draw from empty sections, told once per section: at its first use, with the
// number of the others, since a missing section shows wherever it is drawn from.
class EmptySectionUses {
 public:
  void Add(const std::string& section, int line, std::string problem);
  void TellInto(FileProblems& problems) const;

 private:
  struct Use {
    std::string section;
    int firstLine;
    std::string problem;
    int lines;
    int lastLine;
  };
  std::vector<Use> uses_;
};

}  // namespace vorbix
