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
    for (int entry = 1; entry <= capacity; ++entry) {
      AppendLine(content, lexicon.Entry(category, entry).view());
    }
  }
  return content;
}

bool IsProtectedTarget(std::string_view path) {
  Text name = UpperCase(FileNameOf(path));
  return name == UpperCase(kWordFileName) || name == UpperCase(kDictionaryName);
}

Status WriteWordFile(const Lexicon& lexicon, std::string_view target, FileSystem& files,
                     Console& console) {
  if (IsProtectedTarget(target)) {
    WriteLine(console, "\"" + std::string(target) + "\" is an invalid target file.");
    return Status::Exit(1);
  }
  WriteLine(console, "Saving..");
  console.Flush();  // the write may take a while on a slow disk
  if (int error = files.ReplaceFile(target, WordFileContent(lexicon))) {
    return RuntimeError(console, error);
  }
  WriteLine(console, "Done \"" + UpperCasePath(target) + "\"");
  WriteLine(console, "");
  return Status::Ok();
}

}  // namespace vorbix
