/*
 * Joins the program's file name, the action, the full path and any reason into one string, so that
 * the message goes out in a single WriteErrorLine call.
 */
#include "common/file_problem.h"

#include <string>

#include "common/text_helpers.h"

namespace vorbix {

void ReportFileProblem(Console& console, FileSystem& files, std::string_view programPath,
                       std::string_view action, std::string_view path, std::string_view reason) {
  std::string line(FileNameOf(programPath));
  line += ": ";
  line += action;
  line += ' ';
  line += files.FullPath(path);
  if (!reason.empty()) {
    line += ": ";
    line += reason;
  }
  console.WriteErrorLine(line);
}

}  // namespace vorbix
