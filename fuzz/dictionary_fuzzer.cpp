// Reads any bytes as the dictionary, refills the tables from it as the chooser does, and
// reads the written word file back with the generator's loader.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chooser/chooser_test_world.h"
#include "chooser/dictionary_lines.h"
#include "chooser/fill_from_dictionary.h"
#include "chooser/word_file_writer.h"
#include "common/runtime_error.h"
#include "common/text_helpers.h"
#include "fuzz/fuzz_world.h"

namespace vorbix {
namespace {

// The dictionary serves the categories that have a mask bit; the others keep their words.
bool IsRefilled(int category) {
  return kCategories[static_cast<std::size_t>(category)].dictionaryBit != 0;
}

// A refilled table is full, or keeps the words of the word file when no word had its bit.
void ExpectRefills(const Lexicon& before, const Lexicon& after) {
  for (int category = 1; category <= kCategoryCount; ++category) {
    bool full = after.count(category) == static_cast<uint16_t>(after.capacity(category));
    bool kept = after.count(category) == before.count(category);
    for (int i = 1; kept && i <= after.capacity(category); ++i) {
      kept = after.Entry(category, i).view() == before.Entry(category, i).view();
    }
    Expect(kept || (IsRefilled(category) && full), "tables are refilled in full or kept");
  }
}

// A drawn word that reads back as a header moves the words after it to another table.
bool HasHeaderLikeWord(const Lexicon& lexicon) {
  for (int category : kPassCategories) {
    for (int i = 1; i <= lexicon.count(category); ++i) {
      Text trimmed = Trim(lexicon.Entry(category, i).view());
      if (!trimmed.empty() && trimmed[0] == ':') return true;
    }
  }
  return false;
}

// The generator reads the written file back with every kept word in its place.
void ExpectReadBack(const Lexicon& chosen, uint32_t start) {
  FuzzWords reader(start);
  reader.files.Write(kFuzzWordFilePath, WordFileContent(chosen));
  Expect(reader.Load().ok(), "the written word file loads");
  reader.ExpectTablesWhole();
  if (HasHeaderLikeWord(chosen)) return;
  for (int category = 1; category <= kCategoryCount; ++category) {
    if (IsRefilled(category)) continue;
    Expect(reader.lexicon.count(category) == chosen.count(category), "kept counts read back");
    for (int i = 1; i <= chosen.count(category); ++i) {
      Expect(reader.lexicon.Entry(category, i).view() == chosen.Entry(category, i).view(),
             "kept words read back");
    }
  }
}

// A pass that passes over whole chunks hands on what reading every entry does, with every
// kind of sieve the machine has: the sieve may stop too often, never too seldom.
void ExpectSievedPassesAsEntryByEntry(std::string_view bytes) {
  for (int pass = 1; pass <= static_cast<int>(kPassCategories.size()); ++pass) {
    const uint16_t wanted = CategoryBit(pass);
    const std::vector<std::string> expected = EntriesReadOneByOne(bytes, wanted);
    for (SieveKind kind : SieveKindsOfThisMachine()) {
      Expect(EntriesOf(bytes, bytes.size(), wanted, kind) == expected,
             "a sieved pass reads as entry by entry");
    }
  }
}

// The line-by-line walk that names a broken line hands on the reader's entries up to the
// first one the reader stops at.
void ExpectLinesAsTheReader(std::string_view bytes) {
  StringFile file{std::string(bytes), bytes.size() + 1};
  DictionaryLines lines(file);
  std::vector<std::string> walked;
  for (DictionaryLine line; lines.Next(line);) {
    if (!line.readable) {
      walked.push_back("error 106");
      break;
    }
    if (line.mask != 0)
      walked.push_back(std::to_string(line.mask) + "|" + std::string(line.rest.view()));
  }
  Expect(walked == EntriesOf(bytes, bytes.size() + 1), "the line walk reads as the reader");
}

}  // namespace
}  // namespace vorbix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorbix;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  uint32_t start = HashOf(bytes) % kHundredthsPerDay;
  FuzzWords world(start, kChooserNameCapacity);
  world.files.Write(kFuzzWordFilePath, kFuzzWords);
  world.files.Write(kDictionaryName, bytes);
  ExpectSievedPassesAsEntryByEntry(bytes);
  ExpectLinesAsTheReader(bytes);
  Expect(world.Load().ok(), "the word file loads");
  auto before = std::make_unique<Lexicon>(world.lexicon);
  auto candidates = std::make_unique<CandidateList>();
  Status filled = FillFromDictionary(world.lexicon, *candidates, world.words.random,
                                     {world.dataFiles, world.console});
  world.ExpectTablesWhole();
  if (!filled.ok()) {
    Expect(filled.exitCode() == kErrorInvalidNumber, "only a bad number stops the refill");
    Expect(world.console.output.ends_with("Runtime error 106.\r\n"), "the error is told");
    Expect(world.console.errors.find("does not begin with a number") != std::string::npos,
           "the broken line is named");
    return 0;
  }
  std::string_view output = world.console.output;
  Expect(output.find_first_not_of('*') == std::string_view::npos &&
             output.size() <= kPassCategories.size(),
         "a refill writes nothing but its stars");
  ExpectRefills(*before, world.lexicon);
  ExpectReadBack(world.lexicon, start);
  return 0;
}
