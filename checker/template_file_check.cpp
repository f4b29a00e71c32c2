/*
 * Loads a template file through the generator's own loader and checks the lines that loader
 * delivers, one template at a time. CheckTemplateFile collects them through an observer, then
 * walks them in order: a line starting with - closes the running template and opens a new one, and
 * other lines go to the check for their kind. TemplateState carries what the running template has
 * defined so far, so the order of lines matters. Problems that need the whole file, such as
 * overflow, cut lines and empty sections, are added after the walk, partly from what ShapeOf
 * found.
 */
#include "checker/template_file_check.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "checker/empty_sections.h"
#include "checker/file_shape.h"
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
  TemplateLine lastText{0, {}};
  // The variables set so far, one character each; a text line above a definition does not see it.
  std::string defined;
  std::string silent;        // variables whose keyword draws from an empty section
  std::string notVariables;  // characters a ":X=" line names that are no variable
};

// The store's own warning names the generator's file; the checker tells the file it checks,
// at the line, instead.
class WithoutStoreWarnings : public Console {
 public:
  // lineEnd is a field of the base class, so the wrapper has its own and must take over the
  // wrapped console's value.
  explicit WithoutStoreWarnings(Console& console) : console_(console) { lineEnd = console.lineEnd; }
  void Write(std::string_view bytes) override { console_.Write(bytes); }
  void Flush() override { console_.Flush(); }
  char ReadKey() override { return console_.ReadKey(); }
  void WriteAt(uint8_t column, uint8_t row, std::string_view text, uint8_t attribute) override {
    console_.WriteAt(column, row, text, attribute);
  }
  void WriteErrorLine(std::string_view line) override {
    if (!line.starts_with("Warning: ")) console_.WriteErrorLine(line);
  }

 private:
  Console& console_;
};

// What the generator makes of every quote when a forcing line names no template.
std::string_view ForcedOutcome(int n, int templateCount) {
  if (n < 1) return "it forces nothing";
  // With 40 templates, 41 to 43 give an exclamation and 44 and above a built-in sentence.
  if (n <= templateCount + 3) return "every quote is an exclamation";
  return "every quote is a built-in sentence";
}

void CheckForcingLine(const TemplateLine& line, int templateCount, FileProblems& problems) {
  int16_t n = ParseNumber(std::string_view(line.text).substr(kForcingPrefix.size()));
  if (n < 1 || n > templateCount) {
    problems.push_back({line.number, "\"" + line.text + "\" names no template: there are " +
                                         std::to_string(templateCount) + ", and " +
                                         std::string(ForcedOutcome(n, templateCount))});
  }
}

void CheckDefinition(const TemplateLine& line, const Lexicon* words, TemplateState& state,
                     EmptySectionUses& emptyUses, FileProblems& problems) {
  Text upper = UpperCase(line.text);
  bool variable = DefinedVariable(upper.view()) >= 0;
  if (!variable && upper.size() >= 3 && upper[2] == '=') {
    // Kept so that SmallLetterAfterSentenceEnd does not judge this character again: after ":!=", a
    // ! in the text is a mistaken variable, not a sentence end.
    state.notVariables += upper[1];
    problems.push_back({line.number, "\"" + std::string(1, upper[1]) +
                                         "\" is not a variable (the six are @ # $ % & *): "
                                         "vorbgen keeps the drawn word nowhere and prints \"" +
                                         std::string(1, upper[1]) + "\" as it stands"});
    return;
  }
  std::string_view keyword = upper.size() > 3 ? upper.view().substr(3) : std::string_view();
  // Marked as defined before the keyword is looked up: even with an unknown keyword the variable
  // gets a word, so its uses are not told as undefined.
  if (variable) state.defined += upper[1];
  const PhraseKind* kind = KindOfKeyword(keyword);
  if (kind == nullptr) {
    problems.push_back({line.number, "unknown keyword in \"" + line.text +
                                         "\": it gives a word of a random section"});
    return;
  }
  std::string empty = words != nullptr ? EmptySectionOf(kind->marker, *words) : std::string();
  if (empty.empty()) return;
  if (variable) state.silent += upper[1];
  emptyUses.Add(empty, line.number,
                "keyword " + std::string(keyword) + " draws from the empty section " + empty);
}

// Blank once every variable that prints nothing is taken out.
bool PrintsNothing(std::string_view text, const TemplateState& state) {
  // A variable is silent when this template has not defined it yet or its section is empty. With @
  // undefined, "@ " prints nothing, while "@." still prints its full stop.
  for (char c : text) {
    bool variable = kVariableMarkers.find(c) != std::string_view::npos;
    bool silent = variable && (state.defined.find(c) == std::string::npos ||
                               state.silent.find(c) != std::string::npos);
    if (c != ' ' && c != '\t' && !silent) return false;
  }
  return true;
}

// A sentence end inside a text line keeps the next word's small letter. A character that a
// ":X=" line took for a variable is told there.
bool SmallLetterAfterSentenceEnd(std::string_view text, const TemplateState& state) {
  // Looks at three characters at a time, with the bound written as i + 2 < size so that texts
  // under three characters never enter the loop. "It fell. then" matches on ". t"; two spaces
  // after the stop do not match.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    bool end = text[i] == '.' || text[i] == '!' || text[i] == '?';
    end = end && state.notVariables.find(text[i]) == std::string::npos;
    if (end && text[i + 1] == ' ' && text[i + 2] >= 'a' && text[i + 2] <= 'z') return true;
  }
  return false;
}

void CheckText(const TemplateLine& line, TemplateState& state, FileProblems& problems) {
  ++state.textLines;
  // Overwritten by each text line, so at CloseTemplate it holds the template's last one.
  state.lastText = line;
  // Goes by marker, not by character, so a variable used three times in a line is told once for
  // that line.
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
  if (SmallLetterAfterSentenceEnd(line.text, state)) {
    problems.push_back({line.number,
                        "a small letter after a sentence end stays small: only a "
                        "new text line gives a capital"});
  }
}

bool IsLongLine(const FileShape& shape, int number) {
  for (const FileShape::LongLine& line : shape.longLines) {
    if (line.number == number) return true;
  }
  return false;
}

// The quote ends where the template's last text line ends; closing quotation marks and
// brackets may follow its sentence end.
void CheckSentenceEnd(const TemplateLine& line, FileProblems& problems) {
  std::string_view text = line.text;
  // For a line ending in !") the bracket and the quotation mark are taken off, and the ! left at
  // the end satisfies the check.
  while (!text.empty() && (text.back() == '"' || text.back() == '\'' || text.back() == ')')) {
    text.remove_suffix(1);
  }
  if (text.ends_with(".") || text.ends_with("!") || text.ends_with("?")) return;
  if (text.ends_with(",")) {
    problems.push_back({line.number,
                        "the template's last text line ends in \",\": the quote "
                        "stops on a comma instead of \".\", \"!\" or \"?\""});
    return;
  }
  problems.push_back({line.number,
                      "the template's last text line has no closing \".\", \"!\" "
                      "or \"?\": the quote has no sentence end, and the next one "
                      "may start with a small letter"});
}

void CloseTemplate(const TemplateState& state, const FileShape& shape, FileProblems& problems) {
  if (state.markerLine == 0) return;
  if (state.textLines == 0) {
    problems.push_back({state.markerLine, "template has no text line: its quotes are empty"});
  } else if (!IsLongLine(shape, state.lastText.number)) {
    // A line cut after the 255th character is skipped: its kept part does not hold its real end,
    // and TellLongLines tells the cut.
    CheckSentenceEnd(state.lastText, problems);
  }
}

// A file in which the generator finds no template is told once, for its cause.
bool TellNoTemplate(const std::vector<TemplateLine>& lines, const TemplateStore& store,
                    FileProblems& problems) {
  if (store.templateCount > 0) return false;
  // A section header among the lines shows that a word file was given instead; its line number, or
  // 0 without one, picks the message in TellUnusableFile.
  auto header = std::find_if(lines.begin(), lines.end(), [](const TemplateLine& line) {
    return CategoryOfHeader(UpperCase(line.text).view()) != NO_CATEGORY;
  });
  TellUnusableFile(header == lines.end() ? 0 : header->number,
                   "this looks like a word file, not a template file: vorbgen finds no "
                   "template (a line starting with \"-\") in it and prints empty quotes",
                   "the template file holds no template (a line starting with \"-\"): every "
                   "quote vorbgen prints is empty",
                   problems);
  return true;
}

// The first line the store had no room for, when there is one.
void TellOverflow(const std::vector<TemplateLine>& lines, const TemplateStore& store,
                  const FileShape& shape, FileProblems& problems) {
  // The last line the loader delivered. If it is the closing line, the file was read to its end;
  // otherwise the first kept line beyond it, if any, is where the room ran out.
  int last = lines.empty() ? 0 : lines.back().number;
  if (!lines.empty() && UpperCase(lines.back().text) == kEndLine) return;
  for (const FileShape::KeptLine& kept : shape.keptLines) {
    if (kept.number <= last) continue;
    // A - line met with the table already full ran into the limit on templates; in every other
    // case the limit on bytes is given as the cause.
    if (kept.first == '-' && store.templateCount == kMaxTemplates) {
      problems.push_back({kept.number, "template " + std::to_string(kMaxTemplates + 1) +
                                           " and every line after it are not read: vorbgen "
                                           "holds at most " +
                                           std::to_string(kMaxTemplates) + " templates"});
    } else {
      problems.push_back({kept.number,
                          "this line and every line after it are not read: "
                          "vorbgen holds at most " +
                              std::to_string(kStoreSize) + " bytes of a template file"});
    }
    return;
  }
}

void TellLongLines(const std::vector<TemplateLine>& lines, const FileShape& shape,
                   FileProblems& problems) {
  // Both lists are in line order, so next only moves forward and one walk matches them by line
  // number.
  std::size_t next = 0;
  for (const FileShape::LongLine& line : shape.longLines) {
    while (next < lines.size() && lines[next].number < line.number) ++next;
    if (next == lines.size() || lines[next].number != line.number) continue;  // a comment
    std::string dropped =
        line.dropped.size() > 40 ? line.dropped.substr(0, 40) + "..." : line.dropped;
    problems.push_back({line.number,
                        "line longer than the 255 characters a line holds: vorbgen "
                        "cuts it and drops \"" +
                            dropped + "\""});
  }
}

// Lines before the first template belong to none; forcing lines work anywhere.
bool OutsideEveryTemplate(const TemplateLine& line, const TemplateState& state) {
  return state.markerLine == 0 && !UpperCase(line.text).view().starts_with(kForcingPrefix);
}

}  // namespace

// Problems in the file are no failure: they go into the list and the status is Ok. An ended status
// comes only from the loading.
Status CheckTemplateFile(const std::string& path, const TemplateCheckSource& source,
                         FileProblems& problems) {
  FileShape shape = ShapeOf(source.files, path);
  if (shape.binary) {
    problems.push_back({1,
                        "this is not a text file: vorbgen reads no template from it and "
                        "prints empty quotes"});
    return Status::Ok();
  }
  std::vector<TemplateLine> lines;
  TemplateLineObserver observe = [&lines](int number, std::string_view line) {
    // Copied into a string of its own, since the lines are used after the loader has returned.
    lines.push_back({number, std::string(line)});
  };
  auto store = std::make_unique<TemplateStore>();
  WithoutStoreWarnings console(source.console);
  VORBIX_RETURN_IF_ENDED(
      LoadTemplateFileFrom(*store, source.files, console, {path, source.programPath, &observe}));
  if (TellNoTemplate(lines, *store, problems)) return Status::Ok();
  TemplateState state;
  int endLine = 0;
  bool toldOutside = false;
  EmptySectionUses emptyUses;
  for (const TemplateLine& line : lines) {
    // endLine stays 0 when no closing line is found, and AddTextAfterEnd then adds nothing.
    if (UpperCase(line.text) == kEndLine) {
      endLine = line.number;
      break;
    }
    if (OutsideEveryTemplate(line, state) && line.text[0] != '-' && !toldOutside) {
      toldOutside = true;
      problems.push_back({line.number,
                          "text before the first template (a line starting with "
                          "\"-\") belongs to no template and is never printed"});
    }
    if (line.text[0] == '-') {
      // The finished template has to be closed before its state is replaced. The fresh state also
      // forgets its variables, so a definition counts for its own template alone.
      CloseTemplate(state, shape, problems);
      state = TemplateState{.markerLine = line.number};
    } else if (UpperCase(line.text).view().starts_with(kForcingPrefix)) {
      // Tested ahead of the general colon case, since a forcing line also starts with a colon and
      // would otherwise go to CheckDefinition.
      CheckForcingLine(line, store->templateCount, problems);
    } else if (state.markerLine == 0) {
      continue;
    } else if (line.text[0] == ':') {
      CheckDefinition(line, source.words, state, emptyUses, problems);
    } else {
      CheckText(line, state, problems);
    }
  }
  // No - line follows the last template, so it is closed here.
  CloseTemplate(state, shape, problems);
  // Told only now that the counts of further lines are complete.
  emptyUses.TellInto(problems);
  TellOverflow(lines, *store, shape, problems);
  TellLongLines(lines, shape, problems);
  AddTextAfterEnd(source.files, path, endLine, problems);
  return Status::Ok();
}

}  // namespace vorbix
