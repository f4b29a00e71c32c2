#include "chooser/fill_from_dictionary.h"

#include <iterator>

#include "chooser/dictionary_lines.h"
#include "chooser/dictionary_reader.h"
#include "common/data_file_names.h"
#include "common/file_problem.h"
#include "common/runtime_error.h"
#include "common/terminal_control.h"
#include "common/text_helpers.h"

namespace vorbix {
namespace {

// Names the line that stopped the reading on standard error; the standard-output line and
// the exit code are the runtime error's all the same.
void ReportUnreadableEntry(const std::string& path, const DictionarySource& source) {
  DictionaryLine line;
  FileSystem& files = source.dataFiles.files();
  if (!FindUnreadableEntry(files, path, line)) return;
  ReportFileProblem(source.console, files, source.dataFiles.programPath(), "cannot read dictionary",
                    path, UnreadableEntryReason(line));
}

// Collects the words whose mask has the bit, from the dictionary's start, until its end or
// until the list is full; later entries are not read.
Status GatherCandidates(uint16_t bit, CandidateList& candidates, uint16_t& count,
                        const DictionarySource& source) {
  std::string path = DictionaryPath(source);
  OpenedFile opened = source.dataFiles.files().OpenForReading(path);
  if (!opened.file) {
    ReportFileProblem(source.console, source.dataFiles.files(), source.dataFiles.programPath(),
                      "cannot open dictionary", path, opened.reason);
    return RuntimeError(source.console, opened.error);
  }
  DictionaryReader reader(*opened.file);
  count = 0;
  int error = reader.ReadEntries(bit, [&](uint16_t, std::string_view rest) {
    candidates[count++] = Trim(rest);
    return count < kMaxCandidates;
  });
  if (error == kErrorInvalidNumber) ReportUnreadableEntry(path, source);
  if (error != 0) return RuntimeError(source.console, error);
  return Status::Ok();
}

Status RunPass(int pass, Lexicon& lexicon, CandidateList& candidates, RandomSource& random,
               const DictionarySource& source) {
  uint16_t count = 0;
  VORBIX_RETURN_IF_ENDED(GatherCandidates(CategoryBit(pass), candidates, count, source));
  if (count == kMaxCandidates) {
    source.console.Write("*");
    source.console.Flush();  // each star shows as its pass ends
  }
  // With nothing to choose from, the words of the word file are the better outcome.
  if (count == 0) return Status::Ok();
  int category = kPassCategories[pass - 1];
  int16_t capacity = lexicon.capacity(category);
  for (int entry = 1; entry <= capacity; ++entry) {
    lexicon.SetEntry(category, entry, candidates[random.Random(count)].view());
  }
  lexicon.SetCount(category, static_cast<uint16_t>(capacity));
  return Status::Ok();
}

}  // namespace

std::string DictionaryPath(const DictionarySource& source) {
  return source.dataFiles.FromCurrentDirectory(kDictionaryName);
}

Status FillFromDictionary(Lexicon& lexicon, CandidateList& candidates, RandomSource& random,
                          const DictionarySource& source) {
  for (int pass = 1; pass <= static_cast<int>(std::size(kPassCategories)); ++pass) {
    VORBIX_RETURN_IF_ENDED(RunPass(pass, lexicon, candidates, random, source));
  }
  return Status::Ok();
}

}  // namespace vorbix
