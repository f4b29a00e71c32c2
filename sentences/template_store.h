#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/data_file_names.h"
#include "common/data_files.h"
#include "common/file_system.h"
#include "common/short_string.h"
#include "common/status.h"

namespace vorbix {

// The line that ends a template file, and the entry that closes every store.
inline constexpr std::string_view kEndLine = ":END";

inline constexpr std::size_t kStoreSize = 65535;
inline constexpr int16_t kMaxTemplates = 1000;

// The loaded sentence template file: its kept lines back to back in one block, each entry a
// length byte followed by that many characters, closed by an entry ":END".
struct TemplateStore {
  // The entry at the position, as it lies in the store; moves the position past it. Empty
  // at the end of the store.
  std::string_view ReadEntry(uint16_t& position) const;
  bool AtStoreEnd(uint16_t position) const { return position >= storeLength; }

  std::unique_ptr<uint8_t[]> storeBytes;  // kStoreSize bytes once loaded
  uint16_t storeLength = 0;
  // Where each template's marker line is stored, numbered 1 to kMaxTemplates (0 unused).
  std::array<uint16_t, kMaxTemplates + 1> templateIndex{};
  int16_t templateCount = 0;
  int16_t forcedTemplate = 0;  // from the last ":DO-" line; 0 forces nothing
  bool templatesLoaded = false;
};

// Reads "vorbgen.sen" from the user directory when it holds one, else from the program's own
// directory, into the store, dropping blank and comment lines, up to its ":END" line or its
// end. A file that holds more than the store takes is read as far as it fits, with one
// warning on standard error. A missing file writes its message, names the file and the
// reason on standard error and ends the run with code 1.
// The observer is told each line the store took, with its line number (1 for the first).
using TemplateLineObserver = std::function<void(int number, std::string_view line)>;
Status LoadTemplateFile(TemplateStore& store, const DataFiles& dataFiles, Console& console,
                        const TemplateLineObserver* observer = nullptr);

// The same from a file named by its path; messages name the program of programPath.
struct TemplateFileOrigin {
  std::string path;
  std::string_view programPath;
  const TemplateLineObserver* observer = nullptr;
};
Status LoadTemplateFileFrom(TemplateStore& store, FileSystem& files, Console& console,
                            const TemplateFileOrigin& origin);

}  // namespace vorbix
