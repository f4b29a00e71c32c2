/*
 * Drives text generation in three modes on one GeneratorWorld. RunLoop resets the layout, then
 * hands over to a stream, the repeat loop or the counted loop. The quote loops go through
 * WriteQuote and the stream through StreamStep, and both stir the seed before their sentence or
 * poem. The steps share one random source and clock, so moving, adding or dropping a draw can
 * change the texts that follow. AsideScope encloses the headers and the prompt, which a bare run
 * leaves out.
 */
#include "generator/run_loop.h"

#include "lexicon/seed_stirring.h"
#include "lexicon/word_forms.h"
#include "screen/colour.h"
#include "screen/emit_text.h"
#include "screen/write_text.h"
#include "sentences/generate_sentence.h"
#include "sentences/haiku_lines.h"

namespace vorbix {
namespace {

constexpr std::string_view kRepeatPrompt = "\"Q\"=exit, any other key to continue...";
constexpr uint8_t kPromptColour = 7;
// Sentence steps in a row that may hand no text to the layout before a stream gives up:
// such a stream would never make the line breaks that end it.
constexpr int kMaxSilentStreamSteps = 1000;

uint8_t HeaderColour(const GeneratorSettings& settings) {
  return settings.colourSet == 1 ? 5 : 7;
}
uint8_t TextColour(const GeneratorSettings& settings) {
  return settings.colourSet == 1 ? 2 : 1;
}

// A line end without the colour reset of NewLine.
void PlainLineEnd(Screen& screen) {
  screen.console.Write(screen.console.lineEnd);
}

// Stirs at least once, then until the clock's tick byte differs from `tick`, so the number of
// stirs depends on timing and the loop ends only if the clock advances.
void StirUntilTheTickMoves(GeneratorWorld& world, uint8_t tick) {
  do {
    ShuffleSeed(world.draws);
  } while (ReadTickByte(world.platform.clock) == tick);
}

Status RunStream(GeneratorWorld& world) {
  Screen& screen = world.screen;
  {
    AsideScope header(world.output);
    PlainLineEnd(screen);
    SetColour(screen, HeaderColour(world.settings));
    WriteText(screen, kStreamHeader);
    SetColour(screen, 0);
    PlainLineEnd(screen);
    PlainLineEnd(screen);
  }
  uint8_t tick = ReadTickByte(world.platform.clock);
  // Cleared after the header, so its lines do not count towards maxLines.
  screen.layout.column = 0;
  screen.layout.lineCount = 0;
  if (world.random.Random(20) == 0) StirUntilTheTickMoves(world, tick);
  int silentSteps = 0;
  // The limit is tested between steps, not inside one, so a sentence that crosses it is not cut
  // off here.
  while (screen.layout.lineCount < world.settings.maxLines) {
    VORBIX_RETURN_IF_ENDED(StreamStep(world));
    // Without templates, or with templates that emit nothing, no line break ever comes.
    if (world.store.templateCount == 0) break;
    // One step that hands over text starts the count again, so only an unbroken row of silent
    // steps ends the stream.
    silentSteps = world.sentences.handedText ? 0 : silentSteps + 1;
    if (silentSteps >= kMaxSilentStreamSteps) break;
  }
  PlainLineEnd(screen);
  SetColour(screen, 0);
  return Status::Exit(0);
}

Status RunRepeatLoop(GeneratorWorld& world) {
  Screen& screen = world.screen;
  NewLine(screen);
  for (;;) {
    screen.layout.lineCount = 0;
    screen.layout.column = 0;
    VORBIX_RETURN_IF_ENDED(WriteQuote(world));
    {
      AsideScope prompt(world.output);
      SetColour(screen, kPromptColour);
      WriteText(screen, kRepeatPrompt);
    }
    world.output.WriteAt(0, 0, screen.bannerLine, kBrightWhiteOnBlue);
    char key = world.output.ReadKey();
    NewLine(screen);
    MixClockIntoSeed(world.draws);
    if (key == 'Q' || key == 'q') return Status::Ok();
  }
}

// A count of zero or less writes nothing and still returns Ok: with /Q-5 the test 0 < -5 fails at
// once.
Status RunCountedLoop(GeneratorWorld& world) {
  for (int16_t i = 0; i < world.settings.quoteCount; ++i) {
    world.screen.layout.column = 0;
    VORBIX_RETURN_IF_ENDED(WriteQuote(world));
    MixClockIntoSeed(world.draws);
  }
  return Status::Ok();
}

}  // namespace

Status RunLoop(GeneratorWorld& world) {
  LayoutState& layout = world.screen.layout;
  SetMargin(layout, world.settings.leftSpacing);
  layout.column = 0;
  layout.lineCount = 0;
  if (world.settings.streamMode) return RunStream(world);
  // Set only after the stream has branched off, which keeps the length that FixUpLayout took from
  // the settings.
  layout.lineLength = 60;
  return world.settings.repeatMode ? RunRepeatLoop(world) : RunCountedLoop(world);
}

Status WriteQuote(GeneratorWorld& world) {
  Screen& screen = world.screen;
  ShuffleSeed(world.draws);
  world.output.BeginQuote();
  {
    AsideScope header(world.output);
    NewLine(screen);
    NewLine(screen);
    SetColour(screen, HeaderColour(world.settings));
    WriteText(screen, kQuoteHeader);
    PlainLineEnd(screen);
    NewLine(screen);
  }
  if (world.settings.haikuMode) {
    WriteHaiku(world);
  } else {
    VORBIX_RETURN_IF_ENDED(WriteSentence(world, true));
  }
  NewLine(screen);
  NewLine(screen);
  return Status::Ok();
}

void WriteHaiku(GeneratorWorld& world) {
  Screen& screen = world.screen;
  // Stays at 255 on return. No sentence of the run relies on the 60 set by RunLoop, since haiku
  // mode makes every quote a poem.
  screen.layout.lineLength = 255;
  for (int line = 0; line < 3; ++line) {
    Text text = line == 0   ? HaikuOuterLine(world.draws, true)
                : line == 1 ? HaikuMiddleLine(world.draws)
                            : HaikuOuterLine(world.draws, false);
    SetColour(screen, TextColour(world.settings));
    EmitText(screen, true, Capitalize(text.view()) + " ");
    NewLine(screen);
    screen.layout.column = 1;
  }
}

Status WriteSentence(GeneratorWorld& world, bool sentenceStart) {
  // The draw is made for every sentence, even when no fresh seed follows, and it has to come
  // before GenerateSentence makes its own draws.
  if (world.random.Random(20) == 0) world.random.RandomizeInANewHundredth(world.platform.clock);
  SetColour(world.screen, TextColour(world.settings));
  return GenerateSentence(world.sentences, sentenceStart);
}

Status StreamStep(GeneratorWorld& world) {
  ShuffleSeed(world.draws);
  return WriteSentence(world, true);
}

}  // namespace vorbix
