/*
 * Builds the text of the word file from a lexicon and puts it in place of a target. WriteWordFile
 * first asks IsProtectedTarget, then passes the whole content to the prepared replacement in one
 * Write and calls Commit only if that succeeded. The target is replaced at Commit and not before,
 * so each earlier return leaves an existing file as it was.
 */
#include "chooser/word_file_writer.h"

#include "common/data_file_names.h"
#include "common/runtime_error.h"
#include "common/text_helpers.h"

namespace vorbix {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(std::string& content, std::string_view line) {
  content.append(line);
  content.append(kLineEnd);
}

// The whole path in capitals: a path is not cut to a text's capacity.
std::string UpperCasePath(std::string_view path) {
  std::string upper(path);
  for (char& c : upper) c = UpperCaseChar(c);
  return upper;
}

}  // namespace

std::string WordFileContent(const Lexicon& lexicon) {
  std::string content;
  for (int category = 1; category <= kCategoryCount; ++category) {
    int16_t capacity = lexicon.capacity(category);
    AppendLine(content, "");
    AppendLine(content, SectionHeader(category));
    AppendLine(content, "; Max: " + IntToText(capacity));
    // Runs to the capacity and not to the last used entry, so a category's size in lines is fixed:
    // a capacity of 50 gives 53 lines with the three above.
    for (int entry = 1; entry <= capacity; ++entry) {
      AppendLine(content, lexicon.Entry(category, entry).view());
    }
  }
  return content;
}

bool IsProtectedTarget(std::string_view path) {
  // The system's own files: the data files, the dictionary's licence, and the programs with
  // their test twins.
  static constexpr std::string_view kFiles[] = {kWordFileName, kDictionaryName, kTemplateFileName,
                                                "Vorbgen.Dct.COPYING"};
  static constexpr std::string_view kPrograms[] = {"vorbgen", kChooserProgramName, "vorbmix",
                                                   "vorbcheck"};
  std::string name = UpperCasePath(FileNameOf(path));
  for (std::string_view file : kFiles) {
    // Whole names are compared, so "vorbgen.dat.bak" and "my-vorbgen.dat" are accepted.
    if (name == UpperCasePath(file)) return true;
  }
  for (std::string_view program : kPrograms) {
    std::string upper = UpperCasePath(program);
    if (name == upper || name == upper + "-SCRIPTED") return true;
  }
  return false;
}

Status WriteWordFile(const Lexicon& lexicon, const WordFileTarget& target, Console& console) {
  if (IsProtectedTarget(target.path)) {
    WriteLine(console, "\"" + target.path + "\" is an invalid target file.");
    // The replacement was prepared by the caller; without a Commit it removes what it made.
    return Status::Exit(1);
  }
  WriteLine(console, "Saving..");
  console.Flush();  // the write may take a while on a slow disk
  FileOutcome outcome = target.file->Write(WordFileContent(lexicon));
  // Reuses outcome, so the one check below covers a failed write and a failed commit.
  if (outcome.ok()) outcome = target.file->Commit();
  if (!outcome.ok()) {
    target.report(outcome.reason);
    return RuntimeError(console, outcome.error);
  }
  WriteLine(console, "Done \"" + UpperCasePath(target.path) + "\"");
  WriteLine(console, "");
  return Status::Ok();
}

}  // namespace vorbix
