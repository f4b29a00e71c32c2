#include "checker/word_file_check.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "checker/empty_sections.h"
#include "checker/file_shape.h"
#include "common/text_helpers.h"
#include "common/utf8_cut.h"
#include "sentences/phrase_kinds.h"

namespace vorbix {
namespace {

// What the loader keeps of an entry: its first characters up to the capacity, never cut
// inside a UTF-8 character.
std::string_view KeptOf(std::string_view entry) {
  return entry.substr(0, Utf8CutLength(entry, WordText::kCapacity));
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// What the generator prints in place of a marker character, for messages.
std::string_view MarkerWord(char marker) {
  return KindOfMarker(marker)->printed;
}

bool IsMarker(char c) {
  return kWordMarkers.find(c) != std::string_view::npos;
}

// A letter, a digit, or a byte of a character beyond ASCII.
bool IsWordCharacter(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 128 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A marker is meant when it stands as a word of its own ("* robot", "& Junior", "like [^ %")
// or after "["; one glued to a letter or a digit ("100%", "Q&A") was meant as text.
bool IsGlued(std::string_view entry, std::size_t at) {
  bool before = at > 0 && IsWordCharacter(entry[at - 1]);
  bool after = at + 1 < entry.size() && IsWordCharacter(entry[at + 1]);
  return before || after;
}

// The entry as the generator prints it, each marker shown as what takes its place.
std::string AsPrinted(std::string_view entry) {
  std::string printed;
  for (std::size_t at = 0; at < entry.size(); ++at) {
    char c = entry[at];
    bool article = c == '[' && at + 1 < entry.size() && IsMarker(entry[at + 1]);
    if (article) continue;
    if (!IsMarker(c)) {
      printed += c;
      continue;
    }
    bool withArticle = at > 0 && entry[at - 1] == '[';
    printed += "<" + std::string(withArticle ? "a " : "") + std::string(MarkerWord(c)) + ">";
  }
  return printed;
}

// Only the characters the table keeps can print.
void CheckGluedMarkers(const WordFileLine& line, FileProblems& problems) {
  std::string_view kept = KeptOf(line.text);
  std::string glued;
  for (std::size_t at = 0; at < kept.size(); ++at) {
    if (IsMarker(kept[at]) && IsGlued(kept, at) && glued.find(kept[at]) == std::string::npos) {
      glued += kept[at];
    }
  }
  if (glued.empty()) return;
  std::string markers;
  for (char marker : glued) {
    markers += (markers.empty() ? "" : ", ") + Quoted(std::string(1, marker));
  }
  problems.push_back({line.number, markers + (glued.size() == 1 ? " is a marker" : " are markers") +
                                       ", not text: " + Quoted(kept) + " prints as " +
                                       Quoted(AsPrinted(kept))});
}

// A tab between the words of an entry; one before them is what a dictionary whose words follow
// their mask after a tab gives every entry of the chooser's word file, and is left alone.
void CheckTab(const WordFileLine& line, FileProblems& problems) {
  std::size_t first = line.text.find_first_not_of(" \t");
  std::size_t last = line.text.find_last_not_of(" \t");
  if (first == std::string_view::npos) return;
  if (line.text.substr(first, last - first).find('\t') == std::string_view::npos) return;
  problems.push_back({line.number,
                      "entry holds a tab: vorbgen prints it as it stands, a jump to "
                      "the next tab stop inside the quote"});
}

void CheckLength(const WordFileLine& line, FileProblems& problems) {
  if (line.text.size() <= WordText::kCapacity) return;
  problems.push_back({line.number, "entry longer than " + std::to_string(WordText::kCapacity) +
                                       " characters becomes " + Quoted(KeptOf(line.text))});
}

void CheckMarkers(const WordFileLine& line, const Lexicon& lexicon, EmptySectionUses& emptyUses) {
  std::string_view kept = KeptOf(line.text);
  for (char marker : kWordMarkers) {
    if (kept.find(marker) == std::string_view::npos) continue;
    std::string empty = EmptySectionOf(marker, lexicon);
    if (empty.empty()) continue;
    emptyUses.Add(empty, line.number,
                  std::string("marker \"") + marker + "\" draws from the empty section " + empty);
  }
}

// The markers whose draw takes an entry of the section itself: a section whose every entry
// holds one of them can only ever give another of its own entries.
std::string OwnMarkers(int section) {
  std::string markers;
  for (const PhraseKind& kind : kPhraseKinds) {
    bool always = kind.words == PhraseWords::kEntry || kind.words == PhraseWords::kWithEnding;
    if (kind.category == section && always) markers += kind.marker;
  }
  return markers;
}

// What the walk through the loaded lines gathers per section.
struct SectionRecord {
  int headerLine = 0;        // the first header of the section
  std::vector<int> repeats;  // the lines of its later headers
  int firstEntry = 0;        // the line of its first entry
  bool plainEntry = false;   // an entry without one of the section's own markers
  int dropped = 0;           // entries past its room
  int firstDropped = 0, lastDropped = 0;
  std::string firstDroppedText;
};

struct WordFileWalk {
  std::array<SectionRecord, kCategoryCount + 1> sections;
  int strayEntries = 0, firstStray = 0, lastStray = 0;
  bool sawHeader = false;
  EmptySectionUses emptyUses;
};

void CheckHeader(const WordFileLine& line, int endLine, WordFileWalk& walk,
                 FileProblems& problems) {
  walk.sawHeader = true;
  if (line.section == NO_CATEGORY) {
    if (line.number == endLine) return;
    problems.push_back({line.number, "unknown section header " + Quoted(line.text) +
                                         ": the entries after it are not read"});
    return;
  }
  SectionRecord& record = walk.sections[line.section];
  if (record.headerLine == 0) {
    record.headerLine = line.number;
  } else {
    record.repeats.push_back(line.number);
  }
}

// Entries past a section's room, told once for all of them.
std::string DroppedEntries(const SectionRecord& record, std::string_view room) {
  if (record.dropped == 1) {
    return "entry past the room of " + std::string(room) +
           " is dropped: " + Quoted(record.firstDroppedText);
  }
  return std::to_string(record.dropped) + " entries past the room of " + std::string(room) +
         " are dropped, this one and those up to line " + std::to_string(record.lastDropped);
}

// A header seen again, with the entries it makes the section drop when they all follow it:
// told once, at the header that causes them.
void TellSectionProblems(int section, const SectionRecord& record, const Lexicon& lexicon,
                         FileProblems& problems) {
  std::string header(SectionHeader(section));
  std::string room = header + " (" + std::to_string(lexicon.capacity(section)) + " entries)";
  bool droppedAfterRepeat = !record.repeats.empty() && record.firstDropped > record.repeats[0];
  for (int repeat : record.repeats) {
    std::string text =
        Quoted(header) + " seen again (first at line " + std::to_string(record.headerLine) +
        "): each section comes once, in a fixed order from " + std::string(SectionHeader(1)) +
        " to " + std::string(SectionHeader(kCategoryCount)) +
        "; vorbgen adds the entries after it to those of the first";
    if (droppedAfterRepeat && repeat == record.repeats[0]) {
      text += ", and " + std::to_string(record.dropped) + " of them past the room of " + room +
              " are dropped";
    }
    problems.push_back({repeat, text});
  }
  if (record.dropped > 0 && !droppedAfterRepeat) {
    problems.push_back({record.firstDropped, DroppedEntries(record, room)});
  }
}

void WalkEntry(const WordFileLine& line, const Lexicon& lexicon, WordFileWalk& walk,
               FileProblems& problems) {
  if (line.section == NO_CATEGORY) {
    if (walk.sawHeader) return;  // after an unknown header, which is told already
    if (walk.strayEntries++ == 0) walk.firstStray = line.number;
    walk.lastStray = line.number;
    return;
  }
  SectionRecord& record = walk.sections[line.section];
  if (record.firstEntry == 0) record.firstEntry = line.number;
  if (!line.added) {
    if (record.dropped++ == 0) {
      record.firstDropped = line.number;
      record.firstDroppedText = line.text;
    }
    record.lastDropped = line.number;
    return;
  }
  std::string_view kept = KeptOf(line.text);
  if (kept.find_first_of(OwnMarkers(line.section)) == std::string_view::npos) {
    record.plainEntry = true;
  }
  CheckLength(line, problems);
  CheckTab(line, problems);
  CheckGluedMarkers(line, problems);
  CheckMarkers(line, lexicon, walk.emptyUses);
}

// The mistakes that are told once for many lines.
void TellGathered(const WordFileWalk& walk, const Lexicon& lexicon, FileProblems& problems) {
  walk.emptyUses.TellInto(problems);
  if (walk.strayEntries == 1) {
    problems.push_back({walk.firstStray, "entry before the first section header is not read"});
  } else if (walk.strayEntries > 1) {
    problems.push_back({walk.firstStray, std::to_string(walk.strayEntries) +
                                             " entries before the first section header are not "
                                             "read, this one and those up to line " +
                                             std::to_string(walk.lastStray)});
  }
  for (int section = 1; section <= kCategoryCount; ++section) {
    const SectionRecord& record = walk.sections[section];
    TellSectionProblems(section, record, lexicon, problems);
    if (record.firstEntry != 0 && !record.plainEntry && lexicon.count(section) > 0 &&
        !OwnMarkers(section).empty()) {
      problems.push_back(
          {record.firstEntry, "every " + std::string(SectionHeader(section)) +
                                  " entry holds a marker that draws another entry of " +
                                  std::string(SectionHeader(section)) +
                                  ": no word ever comes out, and vorbgen prints what is left "
                                  "when it gives up (\"of of of\")"});
    }
  }
}

// A file in which no entry was read is told once, for its cause, instead of line by line.
bool TellUnreadFile(const std::vector<WordFileLine>& lines, const Lexicon& lexicon,
                    FileProblems& problems) {
  if (HoldsWords(lexicon)) return false;
  auto templateLine = std::find_if(lines.begin(), lines.end(), [](const WordFileLine& line) {
    bool definition = line.text.size() > 2 && line.text[0] == ':' && line.text[2] == '=';
    return line.section == NO_CATEGORY && (line.text[0] == '-' || definition);
  });
  TellUnusableFile(templateLine == lines.end() ? 0 : templateLine->number,
                   "this looks like a template file, not a word file: vorbgen finds no "
                   "section such as \":NOUN\" in it and prints quotes with every word missing",
                   "the word file holds no entry: vorbgen prints quotes with every word missing",
                   problems);
  return true;
}

}  // namespace

bool HoldsWords(const Lexicon& lexicon) {
  for (int category = 1; category <= kCategoryCount; ++category) {
    if (lexicon.count(category) > 0) return true;
  }
  return false;
}

Status CheckWordFile(const std::string& path, const WordFileSource& source, Lexicon& lexicon,
                     FileProblems& problems) {
  if (LooksBinary(source.dataFiles.files(), path)) {
    lexicon.Clear();
    problems.push_back({1,
                        "this is not a text file: vorbgen reads no word from it and prints "
                        "quotes with every word missing"});
    return Status::Ok();
  }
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
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i].text = texts[i];
  if (TellUnreadFile(lines, lexicon, problems)) return Status::Ok();
  WordFileWalk walk;
  for (const WordFileLine& line : lines) {
    if (line.text[0] == ':') {
      CheckHeader(line, endLine, walk, problems);
    } else {
      WalkEntry(line, lexicon, walk, problems);
    }
  }
  TellGathered(walk, lexicon, problems);
  AddTextAfterEnd(source.dataFiles.files(), path, endLine, problems);
  return Status::Ok();
}

}  // namespace vorbix
