#include "checker/word_file_check.h"

#include <string_view>

#include "checker/empty_sections.h"
#include "common/text_helpers.h"
#include "common/utf8_cut.h"
#include "sentences/phrase_kinds.h"

namespace vorbix {
namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

void CheckEntry(const WordFileLine& line, const Lexicon& lexicon, FileProblems& problems) {
  if (!line.added) {
    problems.push_back({line.number, "entry past the room of " +
                                         std::string(SectionHeader(line.section)) + " (" +
                                         std::to_string(lexicon.capacity(line.section)) +
                                         " entries) is dropped: " + Quoted(line.text)});
    return;
  }
  if (line.text.size() > WordText::kCapacity) {
    problems.push_back(
        {line.number,
         "entry longer than " + std::to_string(WordText::kCapacity) + " characters becomes " +
             Quoted(line.text.substr(0, Utf8CutLength(line.text, WordText::kCapacity)))});
  }
}

void CheckMarkers(const WordFileLine& line, const Lexicon& lexicon, FileProblems& problems) {
  std::string_view kept = line.text.substr(0, Utf8CutLength(line.text, WordText::kCapacity));
  for (char marker : kWordMarkers) {
    if (kept.find(marker) == std::string_view::npos) continue;
    std::string empty = EmptySectionOf(marker, lexicon);
    if (empty.empty()) continue;
    problems.push_back({line.number, std::string("marker \"") + marker +
                                         "\" draws from the empty section " + empty});
  }
}

}  // namespace

Status CheckWordFile(const std::string& path, const WordFileSource& source, Lexicon& lexicon,
                     FileProblems& problems) {
  std::vector<WordFileLine> lines;
  std::vector<std::string> texts;
  int endLine = 0;
  WordFileObserver observe = [&](const WordFileLine& line) {
    texts.emplace_back(line.text);
    lines.push_back(line);
    if (UpperCase(line.text) == ":END") endLine = line.number;
  };
  WordFileSource observed = source;
  observed.observer = &observe;
  Text savedPhrase;
  VORBIX_RETURN_IF_ENDED(LoadWordFileFrom(lexicon, path, FileNameOf(path), savedPhrase, observed));
  bool sawHeader = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    WordFileLine line = lines[i];
    line.text = texts[i];
    bool header = line.text[0] == ':';
    if (!header && !sawHeader) {
      problems.push_back({line.number, "entry before the first section header is not read"});
    }
    sawHeader = sawHeader || header;
    if (header && line.section == NO_CATEGORY && line.number != endLine) {
      problems.push_back({line.number, "unknown section header " + Quoted(line.text) +
                                           ": the entries after it are not read"});
    } else if (!header && line.section != NO_CATEGORY) {
      CheckEntry(line, lexicon, problems);
      CheckMarkers(line, lexicon, problems);
    }
  }
  AddTextAfterEnd(source.files, path, endLine, problems);
  return Status::Ok();
}

}  // namespace vorbix
