/*
 * Reads a weight, giving 0 for a failed reading as for a written 0.
 */
#include "picker/parse_weight.h"

#include "common/number_reader.h"

namespace vorbix {

int32_t ParseWeight(std::string_view text) {
  NumberReading reading = ReadNumber(text);
  return reading.ok ? reading.value : 0;
}

}  // namespace vorbix
