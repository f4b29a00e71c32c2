/*
 * Builds the margin as blanks; margin's own capacity limits it to 80.
 */
#include "screen/margin.h"

#include <string>

namespace vorbix {

void SetMargin(LayoutState& layout, uint8_t leftSpacing) {
  layout.margin = std::string(leftSpacing, ' ');
}

}  // namespace vorbix
