/*
 * Reads a text file line by line into one block of at most 65535 bytes and hands the lines back as
 * views into it. A load first empties the store, then trims the lines, drops blanks and comments,
 * notes where a marker line will lie and appends the kept lines. The append checks nothing itself:
 * the check made before it also reserves the closing entry's 5 bytes, so the entry written last
 * has its room.
 */
#include "sentences/template_store.h"

#include <new>
#include <string>

#include "common/file_problem.h"
#include "common/number_reader.h"
#include "common/runtime_error.h"
#include "common/text_helpers.h"
#include "common/text_reader.h"
#include "lexicon/lexicon.h"

namespace vorbix {
namespace {

constexpr std::string_view kForcingPrefix = ":DO-";
constexpr std::string_view kCannotOpenTemplateFile = "cannot open template file";
// Room kept at the end of the block for the closing entry.
constexpr std::size_t kClosingEntrySize = 1 + kEndLine.size();

// The caller must have made sure that 1 + line.size() bytes are left. The length goes into a
// single byte, so a line may have at most 255 characters.
void Store(TemplateStore& store, std::string_view line) {
  store.storeBytes[store.storeLength] = static_cast<uint8_t>(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    store.storeBytes[store.storeLength + 1 + i] = static_cast<uint8_t>(line[i]);
  }
  store.storeLength = static_cast<uint16_t>(store.storeLength + 1 + line.size());
}

// The warning for a template file beyond what the store holds: "templates" or "bytes".
std::string OverflowWarning(std::size_t limit, std::string_view unit) {
  return "Warning: \"" + UpperCase(kTemplateFileName).str() + "\" holds more than " +
         std::to_string(limit) + " " + std::string(unit) + "; the rest of it is not read.";
}

// The warning for a line the store cannot take, or an empty text when it fits.
std::string Overflow(const TemplateStore& store, const Text& line) {
  if (line[0] == '-' && store.templateCount == kMaxTemplates) {
    return OverflowWarning(kMaxTemplates, "templates");
  }
  // The sum is a size_t, so it cannot wrap at 65536 as storeLength would. A full line of 255
  // characters fits while storeLength is at most 65535 - 5 - 256 = 65274.
  if (store.storeLength + 1 + line.size() + kClosingEntrySize > kStoreSize) {
    return OverflowWarning(kStoreSize, "bytes");
  }
  return {};
}

// Takes one trimmed line that is neither blank nor a comment; false when it does not fit.
bool TakeLine(TemplateStore& store, const Text& line, Console& console) {
  std::string overflow = Overflow(store, line);
  if (!overflow.empty()) {
    console.WriteErrorLine(overflow);
    return false;
  }
  // This must come before the line is stored, while storeLength is still the position of the
  // line's own length byte.
  if (line[0] == '-') {
    ++store.templateCount;
    store.templateIndex[store.templateCount] = store.storeLength;
  }
  // The prefix is matched on an upper-case copy, but the line is stored as written. A later line
  // of this kind overwrites the number.
  if (UpperCase(line.view()).view().starts_with(kForcingPrefix)) {
    store.forcedTemplate = ParseNumber(line.view().substr(kForcingPrefix.size()));
  }
  Store(store, line.view());
  return true;
}

void ReadLines(TemplateStore& store, TextReader& reader, Console& console,
               const TemplateLineObserver* observer) {
  // The number counts dropped lines too, so the observer gets places in the file, not in the
  // store.
  for (int number = 1;; ++number) {
    Text line = Trim(reader.ReadLine().view());
    if (!line.empty() && line[0] != ';' && !TakeLine(store, line, console)) return;
    if (!line.empty() && line[0] != ';' && observer != nullptr) (*observer)(number, line.view());
    // Tested after the line is taken, so a last line without a line end is kept, and the file's
    // own end line is stored ahead of the closing entry.
    if (UpperCase(line.view()) == kEndLine || reader.AtEnd()) return;
  }
}

}  // namespace

// The position must be the start of an entry: 0, a templateIndex value or what an earlier call
// left. Blank lines are not stored, so an empty result means the end. The view points into
// storeBytes, which a later load overwrites.
std::string_view TemplateStore::ReadEntry(uint16_t& position) const {
  if (AtStoreEnd(position)) return {};
  uint8_t length = storeBytes[position];
  std::string_view entry(reinterpret_cast<const char*>(&storeBytes[position + 1u]), length);
  position = static_cast<uint16_t>(position + 1u + length);
  return entry;
}

Status LoadTemplateFile(TemplateStore& store, const DataFiles& dataFiles, Console& console,
                        const TemplateLineObserver* observer) {
  std::string path = dataFiles.FromProgramDirectory(kTemplateFileName);
  return LoadTemplateFileFrom(store, dataFiles.files(), console,
                              {path, dataFiles.programPath(), observer});
}

Status LoadTemplateFileFrom(TemplateStore& store, FileSystem& files, Console& console,
                            const TemplateFileOrigin& origin) {
  const std::string& path = origin.path;
  std::string_view programPath = origin.programPath;
  store.forcedTemplate = 0;
  store.templateCount = 0;
  store.templateIndex.fill(0);
  store.storeLength = 0;
  if (!files.IsReadableFile(path)) {
    ReportFileProblem(console, files, programPath, kCannotOpenTemplateFile, path,
                      files.WhyNotReadable(path));
    return MissingFileMessage(console, kTemplateFileName);
  }
  if (!store.storeBytes) store.storeBytes.reset(new (std::nothrow) uint8_t[kStoreSize]);
  if (!store.storeBytes) {
    // Nothing tells how much is free, so the message gives none.
    WriteLine(console, "Insufficient memory. [0/" + std::to_string(kStoreSize) + "]");
    return Status::Exit(1);
  }
  OpenedFile opened = files.OpenForReading(path);
  if (!opened.file) {
    ReportFileProblem(console, files, programPath, kCannotOpenTemplateFile, path, opened.reason);
    return RuntimeError(console, opened.error);
  }
  TextReader reader(*opened.file);
  ReadLines(store, reader, console, origin.observer);
  // After a read error the store gets no closing entry and templatesLoaded is not set.
  if (reader.error() != 0) return RuntimeError(console, reader.error());
  Store(store, kEndLine);
  store.templatesLoaded = true;
  return Status::Ok();
}

}  // namespace vorbix
