#include "screen/emit_text.h"

namespace vorbix {

// Placeholder until the layout lands: the paragraph draw and the text with its space.
void EmitText(Screen& screen, bool, const Text& text) {
  screen.random.Random(screen.settings.paragraphLength);
  screen.console.Write(text.view());
  screen.console.Write(" ");
}

}  // namespace vorbix
