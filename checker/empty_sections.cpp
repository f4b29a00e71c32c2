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

}  // namespace vorbix
