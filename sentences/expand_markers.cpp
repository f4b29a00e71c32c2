#include "sentences/expand_markers.h"

#include "sentences/marker_replacement.h"
#include "sentences/phrase_kinds.h"

namespace vorbix {
namespace {

constexpr MarkerTable kWordMarkerTable(kWordMarkers);

bool IsMarker(char c) {
  return kWordMarkerTable.Rank(c) != 0;
}

// Word files whose entries lead back to their own category would otherwise nest without
// end; at the limit the markers simply vanish.
Text WithoutMarkers(const Text& text) {
  Text result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool articleRequest = text[i] == '[' && i + 1 < text.size() && IsMarker(text[i + 1]);
    if (!IsMarker(text[i]) && !articleRequest) result += text[i];
  }
  return result;
}

}  // namespace

Text ExpandMarkers(DrawContext& draws, const Text& text) {
  if (draws.activeExpansions >= kMaxExpansionNesting) return WithoutMarkers(text);
  ActiveCall active(draws.activeExpansions);
  Text expanded = text;
  ReplaceMarkers(expanded, kWordMarkerTable,
                 [&draws](std::size_t k) { return kPhraseKinds[k].draw(draws); });
  return expanded;
}

void InstallMarkerExpansion(DrawContext& draws) {
  draws.expandMarkers = ExpandMarkers;
}

}  // namespace vorbix
