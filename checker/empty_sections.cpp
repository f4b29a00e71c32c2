#include "checker/empty_sections.h"

namespace vorbix {
namespace {

// The table a marker's phrase draws its word from, where it is a single table.
struct MarkerTable {
  char marker;
  int category;
};
constexpr MarkerTable kMarkerTables[] = {
    {'%', NOUN}, {'~', PREP},  {'!', EXCLAM}, {'@', PLURAL}, {'#', VERB},  {'^', ADJECTIVE},
    {'&', NAME}, {'*', PVERB}, {'+', SNOUN},  {'|', PLACE},  {'?', TRANS}, {'(', VERB},
};

}  // namespace

std::string EmptySectionOf(char marker, const Lexicon& lexicon) {
  for (const MarkerTable& table : kMarkerTables) {
    if (table.marker == marker && lexicon.count(table.category) == 0) {
      return std::string(SectionHeader(table.category));
    }
  }
  return {};
}

void EmptySectionUses::Add(const std::string& section, int line, std::string problem) {
  for (Use& use : uses_) {
    if (use.section != section) continue;
    if (use.lastLine != line) ++use.lines;
    use.lastLine = line;
    return;
  }
  uses_.push_back({section, line, std::move(problem), 1, line});
}

void EmptySectionUses::TellInto(FileProblems& problems) const {
  for (const Use& use : uses_) {
    std::string text = use.problem;
    if (use.lines > 1) {
      int more = use.lines - 1;
      text += " (so do " + std::to_string(more) + (more == 1 ? " more line" : " more lines") +
              ", up to line " + std::to_string(use.lastLine) + ")";
    }
    problems.push_back({use.firstLine, text});
  }
}

}  // namespace vorbix
