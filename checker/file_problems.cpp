#include "checker/file_problems.h"

#include <algorithm>

#include "common/text_helpers.h"
#include "common/text_reader.h"

namespace vorbix {

void AddTextAfterEnd(FileSystem& files, const std::string& path, int endLine,
                     FileProblems& problems) {
  if (endLine == 0) return;
  OpenedFile opened = files.OpenForReading(path);
  if (!opened.file) return;
  TextReader reader(*opened.file);
  for (int number = 1; !reader.AtEnd(); ++number) {
    Text line = Trim(reader.ReadLine().view());
    if (number > endLine && !line.empty() && line[0] != ';') {
      problems.push_back({number, "text after \":END\" is never read"});
      return;
    }
  }
}

void WriteProblems(Console& console, const std::string& path, FileProblems problems) {
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FileProblem& a, const FileProblem& b) { return a.line < b.line; });
  for (const FileProblem& problem : problems) {
    console.Write(path + ":" + std::to_string(problem.line) + ": " + problem.text + "\n");
  }
}

}  // namespace vorbix
