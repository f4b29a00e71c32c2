/*
 * Finds which empty section a marker would draw from, and gathers such uses so that each section
 * is told once, at the line where it was first added.
 */
#include "checker/empty_sections.h"

#include "sentences/phrase_kinds.h"

namespace vorbix {
std::string EmptySectionOf(char marker, const Lexicon& lexicon) {
  const PhraseKind* kind = KindOfMarker(marker);
  if (kind == nullptr || !kind->toldWhenEmpty || lexicon.count(kind->category) != 0) return {};
  return std::string(SectionHeader(kind->category));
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
