/*
 * Decides what one quote consists of and passes the work to the template, exclamation or built-in
 * sentence code. Outcomes count from 1, in that order. With five templates, 1 to 5 are templates,
 * 6 to 8 exclamations and 9 to 18 built-in sentences.
 */
#include "sentences/generate_sentence.h"

#include "sentences/built_in_sentence.h"
#include "sentences/template_interpreter.h"

namespace vorbix {
namespace {

constexpr int32_t kExclamationOutcomes = 3;
constexpr int32_t kBuiltInOutcomes = 10;

int32_t DrawOutcome(SentenceContext& context, int32_t templates) {
  uint16_t outcomes = static_cast<uint16_t>(templates + kExclamationOutcomes + kBuiltInOutcomes);
  int32_t n = context.draws.Random(outcomes) + 1;
  const int32_t minimum = context.minimumForm;
  // The second condition makes sure the loop can end: an outcome that reaches the minimum exists
  // among those drawn.
  if (minimum > 0 && templates >= minimum) {
    while (n < minimum) n = context.draws.Random(outcomes) + 1;
  }
  return n;
}

}  // namespace

Status GenerateSentence(SentenceContext& context, bool sentenceStart) {
  context.handedText = false;
  TemplateStore& store = context.store;
  if (!store.templatesLoaded) {
    VORBIX_RETURN_IF_ENDED(LoadTemplateFile(store, context.dataFiles, context.screen.console));
  }
  const int32_t templates = store.templateCount;
  // Drawn before the two checks below, so an empty store or a forced template uses up the draw as
  // well.
  int32_t n = DrawOutcome(context, templates);
  if (templates == 0) return Status::Ok();
  if (store.forcedTemplate > 0) n = store.forcedTemplate;
  if (n <= templates) {
    TemplateVariables variables;  // every sentence starts with six empty variables
    ExpandTemplate(context, static_cast<int16_t>(n), sentenceStart, variables);
  } else if (n <= templates + kExclamationOutcomes) {
    EmitExclamation(context, sentenceStart);
  } else {
    BuiltInSentence(context, sentenceStart);
  }
  return Status::Ok();
}

}  // namespace vorbix
