#include "sentences/template_interpreter.h"

#include "common/text_helpers.h"
#include "lexicon/lexicon.h"
#include "lexicon/word_draw.h"
#include "sentences/marker_replacement.h"
#include "sentences/phrase_kinds.h"

namespace vorbix {
namespace {

constexpr MarkerTable kVariableMarkerTable(kVariableMarkers);

// Category 0 names no table: its draw is an expanded interjection. TRANS is never drawn.
Text DrawDefaultValue(DrawContext& draws) {
  return DrawFromTable(draws, static_cast<int16_t>(draws.Random(12)));
}

// The variable that a ":X=" prefix names, or -1.
int DefinedVariable(std::string_view upper) {
  if (upper.size() < 3 || upper[0] != ':' || upper[2] != '=') return -1;
  std::size_t k = kVariableMarkers.find(upper[1]);
  return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

// The closing line in any case, tested without making an upper-case copy of every line.
bool IsEndLine(std::string_view line) {
  if (line.size() != kEndLine.size()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (UpperCaseChar(line[i]) != kEndLine[i]) return false;
  }
  return true;
}

// Text lines that close a template are never emitted.
bool IsEmitted(const Text& filled) {
  return filled[0] != '-' && !IsEndLine(Trim(filled.view()).view());
}

}  // namespace

void HandleDefinitionLine(DrawContext& draws, const Text& line, TemplateVariables& variables) {
  Text upper = UpperCase(line.view());
  Text value = DrawDefaultValue(draws);
  std::string_view keyword = upper.size() > 3 ? upper.view().substr(3) : std::string_view();
  for (const PhraseKind& kind : kPhraseKinds) {
    if (keyword == kind.keyword) {
      value = kind.draw(draws);
      break;
    }
  }
  int variable = DefinedVariable(upper.view());
  if (variable >= 0) variables[static_cast<std::size_t>(variable)] = value;
}

Text FillTextLine(const Text& line, const TemplateVariables& variables) {
  Text filled = line;
  ReplaceMarkers(filled, kVariableMarkerTable,
                 [&variables](std::size_t k) { return variables[k].view(); });
  return Trim(filled.view()) + " ";
}

void ExpandTemplate(SentenceContext& context, int16_t n, bool sentenceStart,
                    TemplateVariables& variables) {
  const TemplateStore& store = context.store;
  uint16_t position = store.templateIndex[static_cast<std::size_t>(n)];
  store.ReadEntry(position);  // the marker line
  int emitted = 0;
  for (;;) {
    Text line = Trim(store.ReadEntry(position).view());
    if (!line.empty() && line[0] == ':') {
      HandleDefinitionLine(context.draws, line, variables);
    } else if (!line.empty()) {
      Text filled = FillTextLine(line, variables);
      if (IsEmitted(filled)) context.Emit(++emitted == 1 && sentenceStart, filled);
    }
    if (store.AtStoreEnd(position) || line.view().starts_with('-') || IsEndLine(line.view())) {
      return;
    }
  }
}

}  // namespace vorbix
