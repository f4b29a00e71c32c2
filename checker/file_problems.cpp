/*
 * Adds problems that concern a file as a whole to a caller's list and prints such a list in line
 * order.
 */
#include "checker/file_problems.h"

#include <algorithm>
#include <limits>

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
    // Lines are counted from 1 as endLine is, so the closing line itself is passed over; blank
    // lines and those starting with ; may follow it freely.
    if (number > endLine && !line.empty() && line[0] != ';') {
      problems.push_back({number, "text after \":END\" is never read"});
      return;
    }
  }
}

void TellUnusableFile(int otherKindLine, std::string_view otherKind, std::string_view empty,
                      FileProblems& problems) {
  if (otherKindLine > 0) {
    problems.push_back({otherKindLine, std::string(otherKind)});
  } else {
    problems.push_back({1, std::string(empty)});
  }
}

void WriteProblems(Console& console, const std::string& path, FileProblems problems) {
  // A problem of the whole file comes after those of its lines.
  auto key = [](const FileProblem& problem) {
    return problem.line == 0 ? std::numeric_limits<int>::max() : problem.line;
  };
  std::stable_sort(problems.begin(), problems.end(),
                   [&key](const FileProblem& a, const FileProblem& b) { return key(a) < key(b); });
  for (const FileProblem& problem : problems) {
    std::string at = problem.line == 0 ? "" : ":" + std::to_string(problem.line);
    console.Write(path + at + ": " + problem.text + "\n");
  }
}

}  // namespace vorbix
