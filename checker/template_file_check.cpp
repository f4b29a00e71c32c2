#include "checker/template_file_check.h"

#include <memory>
#include <string_view>
#include <vector>

#include "checker/empty_sections.h"
#include "common/number_reader.h"
#include "common/text_helpers.h"
#include "sentences/phrase_kinds.h"
#include "sentences/template_interpreter.h"
#include "sentences/template_store.h"

namespace vorbix {
namespace {

constexpr std::string_view kForcingPrefix = ":DO-";

struct TemplateLine {
  int number;
  std::string text;
};

// What one template defines and uses, gathered while its lines are checked.
struct TemplateState {
  int markerLine = 0;  // 0 before the first template
  int textLines = 0;
  std::string defined;
  std::string silent;  // variables whose keyword draws from an empty section
};

void CheckDefinition(const TemplateLine& line, int templateCount, const Lexicon& lexicon,
                     TemplateState& state, FileProblems& problems) {
  Text upper = UpperCase(line.text);
  if (upper.view().starts_with(kForcingPrefix)) {
    int16_t n = ParseNumber(upper.view().substr(kForcingPrefix.size()));
    if (n < 1 || n > templateCount) {
      problems.push_back({line.number, "\"" + line.text + "\" names no template: there are " +
                                           std::to_string(templateCount)});
    }
    return;
  }
  bool variable = DefinedVariable(upper.view()) >= 0;
  std::string_view keyword = upper.size() > 3 ? upper.view().substr(3) : std::string_view();
  if (variable) state.defined += upper[1];
  const PhraseKind* kind = KindOfKeyword(keyword);
  if (kind == nullptr) {
    problems.push_back({line.number, "unknown keyword in \"" + line.text +
                                         "\": it gives a word of a random section"});
    return;
  }
  std::string empty = EmptySectionOf(kind->marker, lexicon);
  if (empty.empty()) return;
  if (variable) state.silent += upper[1];
  problems.push_back(
      {line.number, "keyword " + std::string(keyword) + " draws from the empty section " + empty});
}

// Blank once every variable that prints nothing is taken out.
bool PrintsNothing(std::string_view text, const TemplateState& state) {
  for (char c : text) {
    bool variable = kVariableMarkers.find(c) != std::string_view::npos;
    bool silent = variable && (state.defined.find(c) == std::string::npos ||
                               state.silent.find(c) != std::string::npos);
    if (c != ' ' && c != '\t' && !silent) return false;
  }
  return true;
}

// A sentence end inside a text line keeps the next word's small letter.
bool SmallLetterAfterSentenceEnd(std::string_view text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    bool end = text[i] == '.' || text[i] == '!' || text[i] == '?';
    if (end && text[i + 1] == ' ' && text[i + 2] >= 'a' && text[i + 2] <= 'z') return true;
  }
  return false;
}

void CheckText(const TemplateLine& line, TemplateState& state, FileProblems& problems) {
  ++state.textLines;
  for (char marker : kVariableMarkers) {
    if (line.text.find(marker) != std::string::npos &&
        state.defined.find(marker) == std::string::npos) {
      problems.push_back({line.number, std::string("variable \"") + marker +
                                           "\" is used but never defined: it prints nothing"});
    }
  }
  if (PrintsNothing(line.text, state)) {
    problems.push_back({line.number, "text line can print nothing"});
  }
  if (SmallLetterAfterSentenceEnd(line.text)) {
    problems.push_back({line.number,
                        "a small letter after a sentence end stays small: only a "
                        "new text line gives a capital"});
  }
}

void CloseTemplate(const TemplateState& state, FileProblems& problems) {
  if (state.markerLine > 0 && state.textLines == 0) {
    problems.push_back({state.markerLine, "template has no text line"});
  }
}

}  // namespace

Status CheckTemplateFile(const std::string& path, FileSystem& files, Console& console,
                         std::string_view programPath, const Lexicon& lexicon,
                         FileProblems& problems) {
  std::vector<TemplateLine> lines;
  TemplateLineObserver observe = [&lines](int number, std::string_view line) {
    lines.push_back({number, std::string(line)});
  };
  auto store = std::make_unique<TemplateStore>();
  VORBIX_RETURN_IF_ENDED(
      LoadTemplateFileFrom(*store, files, console, {path, programPath, &observe}));
  TemplateState state;
  int endLine = 0;
  for (const TemplateLine& line : lines) {
    if (UpperCase(line.text) == kEndLine) {
      endLine = line.number;
      break;
    }
    if (line.text[0] == '-') {
      CloseTemplate(state, problems);
      state = TemplateState{.markerLine = line.number};
    } else if (line.text[0] == ':') {
      CheckDefinition(line, store->templateCount, lexicon, state, problems);
    } else if (state.markerLine > 0) {
      CheckText(line, state, problems);
    }
  }
  CloseTemplate(state, problems);
  AddTextAfterEnd(files, path, endLine, problems);
  return Status::Ok();
}

}  // namespace vorbix
