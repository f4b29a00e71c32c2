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

// The closing line in any case.
bool IsEndLine(std::string_view line) {
  return MatchesUpperCase(line, kEndLine);
}

// The text of a filled line without its final blank.
std::string_view FilledText(const Text& filled) {
  std::string_view text = filled.view();
  return text.ends_with(' ') ? text.substr(0, text.size() - 1) : text;
}

// Text lines that close a template are never emitted. A filled line is trimmed and has one
// blank added, or none when it is 255 characters long, so without that blank it is its own
// trimmed text.
bool IsEmitted(const Text& filled) {
  return filled[0] != '-' && !IsEndLine(FilledText(filled));
}

}  // namespace

int DefinedVariable(std::string_view line) {
  if (line.size() < 3 || line[0] != ':' || line[2] != '=') return -1;
  std::size_t k = kVariableMarkers.find(line[1]);
  return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

void HandleDefinitionLine(DrawContext& draws, std::string_view line, TemplateVariables& variables) {
  Text value = DrawDefaultValue(draws);
  std::string_view keyword = line.size() > 3 ? line.substr(3) : std::string_view();
  if (const PhraseKind* kind = KindOfKeyword(keyword)) value = kind->draw(draws);
  int variable = DefinedVariable(line);
  if (variable >= 0) variables[static_cast<std::size_t>(variable)] = value;
}

Text FillTextLine(std::string_view line, const TemplateVariables& variables) {
  Text filled(line);
  ReplaceMarkers(filled, kVariableMarkerTable,
                 [&variables](std::size_t k) { return variables[k].view(); });
  Text result(TrimmedView(filled.view()));
  result += ' ';
  return result;
}

void ExpandTemplate(SentenceContext& context, int16_t n, bool sentenceStart,
                    TemplateVariables& variables) {
  const TemplateStore& store = context.store;
  uint16_t position = store.templateIndex[static_cast<std::size_t>(n)];
  store.ReadEntry(position);  // the marker line
  int emitted = 0;
  for (;;) {
    // The store took its lines trimmed.
    std::string_view line = store.ReadEntry(position);
    if (!line.empty() && line[0] == ':') {
      HandleDefinitionLine(context.draws, line, variables);
    } else if (!line.empty() && line[0] != '-') {
      // A marker line ends the template; filling draws nothing, and its "-" would stay first.
      Text filled = FillTextLine(line, variables);
      if (IsEmitted(filled)) context.Emit(++emitted == 1 && sentenceStart, filled);
    }
    if (store.AtStoreEnd(position) || line.starts_with('-') || IsEndLine(line)) return;
  }
}

}  // namespace vorbix
