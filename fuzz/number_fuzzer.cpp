// Reads any bytes as a number the three ways the programs do: a switch value, a weight and
// a whole reading.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/number_reader.h"
#include "common/text_helpers.h"
#include "fuzz/fuzz_world.h"
#include "picker/parse_weight.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorbix;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  NumberReading reading = ReadNumber(text);
  int32_t weight = ParseWeight(text);
  int16_t number = ParseNumber(text);
  if (reading.ok) {
    Expect(weight == reading.value, "a weight is the whole reading");
    if (text.size() <= 80) {
      Expect(number == static_cast<int16_t>(reading.value), "a switch value keeps 16 bits");
    }
  } else {
    Expect(weight == 0, "a text that does not read weighs 0");
    Expect(reading.failPosition >= 1 && reading.failPosition <= text.size() + 1,
           "the failing position lies in the text or just after it");
  }
  // The lowest 32-bit number is reached only by "$80000000": its decimal text does not read.
  if (weight != INT32_MIN) {
    Expect(ParseWeight(IntToText(weight).view()) == weight, "a weight reads back from its text");
  }
  Expect(ParseNumber(IntToText(number).view()) == number, "a number reads back from its text");
  return 0;
}
