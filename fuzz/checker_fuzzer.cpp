// Checks any bytes as a word file, as a template file and as a dictionary: the checker ends
// well on every input and tells each problem at a line of the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/dictionary_check.h"
#include "checker/template_file_check.h"
#include "checker/word_file_check.h"
#include "fuzz/fuzz_world.h"

namespace vorbix {
namespace {

// The number of lines a reader finds in the bytes, at least one.
int LinesIn(std::string_view bytes) {
  int lines = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bool crLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if ((bytes[i] == '\r' && !crLf) || bytes[i] == '\n') ++lines;
  }
  return lines;
}

void ExpectLinesOfTheFile(const FileProblems& problems, int lines) {
  for (const FileProblem& problem : problems) {
    Expect(problem.line >= 0 && problem.line <= lines, "a problem is told at a line of the file");
    Expect(!problem.text.empty(), "a problem says what is wrong");
  }
}

}  // namespace
}  // namespace vorbix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorbix;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path(kFuzzWordFilePath);
  FuzzWords world(HashOf(bytes) % kHundredthsPerDay);
  world.files.Write(path, bytes);
  int lines = LinesIn(bytes);

  FileProblems wordProblems;
  Expect(CheckWordFile(path, {world.dataFiles, world.console}, world.lexicon, wordProblems).ok(),
         "a readable word file is checked");
  ExpectLinesOfTheFile(wordProblems, lines);
  world.ExpectTablesWhole();

  FileProblems templateProblems;
  Expect(CheckTemplateFile(path, {world.files, world.console, kFuzzProgramPath, &world.lexicon},
                           templateProblems)
             .ok(),
         "a readable template file is checked");
  ExpectLinesOfTheFile(templateProblems, lines);

  FileProblems dictionaryProblems;
  std::vector<PassCount> counts;
  CheckDictionary(world.files, path, dictionaryProblems, counts);
  ExpectLinesOfTheFile(dictionaryProblems, lines);
  Expect(world.console.output.empty() && world.console.errors.empty(),
         "the checks write nothing themselves");
  return 0;
}
