#pragma once

#include "common/status.h"
#include "sentences/sentence_context.h"

namespace vorbix {

// One quote: loads the template file on the first call, then draws one of
// templateCount + 13 outcomes (redrawn while below a minimumForm that the templates reach)
// and runs that template, emits exclamations (3 outcomes) or a built sentence (10).
// A store without templates emits nothing. forcedTemplate, when above 0, replaces the
// drawn outcome. Sets context.handedText. Ends the run (code 1) when the template file is
// missing or its store cannot be had.
Status GenerateSentence(SentenceContext& context, bool sentenceStart);

}  // namespace vorbix
