#include "generator/run_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generator/generator_test_world.h"
#include "lexicon/seed_stirring.h"
#include "sentences/generate_sentence.h"

namespace vorbix {
namespace {

// A generator world with its word file loaded and the quote layout, as a run has it when
// its loop starts.
struct LoadedWorld {
  explicit LoadedWorld(uint32_t clockStart) : platform({}, clockStart) {
    world = std::make_unique<GeneratorWorld>(platform.platform);
    InitLexicon(world->lexicon, world->settings, world->draws.speechTopic, kGeneratorNameCapacity);
    DataFiles dataFiles(platform.files, "/vorbix/vorbgen");
    EXPECT_TRUE(LoadWordFile(world->lexicon, world->settings, world->draws.savedPhrase,
                             {dataFiles, platform.console})
                    .ok());
    world->screen.layout.lineLength = 60;
  }
  // What a step changed: the seed, the clock's next reading and the text written.
  std::string After() {
    return std::to_string(world->random.seed) + " at " +
           std::to_string(platform.clock.ReadHundredths()) + ": " + platform.console.output;
  }

  GeneratorTestWorld platform;
  std::unique_ptr<GeneratorWorld> world;
};

// The draws and clock readings of a quote, a stream step and a sentence, pinned by doing
// their parts in the order they are made: a change of order fails here, not only in a
// golden file. Clock starts from 1000 on every seventh reach the one-in-twenty fresh seed.
constexpr uint32_t kFirstStart = 1000, kLastStart = 1700, kStartStep = 7;

TEST(RunLoopTest, ASentenceDrawsItsOneInTwentyFreshSeedFirst) {
  int freshSeeds = 0;
  for (uint32_t start = kFirstStart; start < kLastStart; start += kStartStep) {
    LoadedWorld whole(start), parts(start);
    ASSERT_TRUE(WriteSentence(*whole.world, true).ok());
    GeneratorWorld& world = *parts.world;
    if (world.random.Random(20) == 0) {
      world.random.Randomize(parts.platform.clock);
      ++freshSeeds;
    }
    ASSERT_TRUE(GenerateSentence(world.sentences, true).ok());
    EXPECT_EQ(whole.After(), parts.After()) << start;
  }
  EXPECT_GT(freshSeeds, 0);
}

TEST(RunLoopTest, AStreamStepAndAQuoteStirTheSeedBeforeTheSentence) {
  for (uint32_t start = kFirstStart; start < kLastStart; start += kStartStep) {
    LoadedWorld step(start), quote(start), parts(start);
    ASSERT_TRUE(StreamStep(*step.world).ok());
    ASSERT_TRUE(WriteQuote(*quote.world).ok());
    ShuffleSeed(parts.world->draws);
    ASSERT_TRUE(WriteSentence(*parts.world, true).ok());
    std::string expected = parts.After();
    EXPECT_EQ(step.After(), expected) << start;
    std::string sentence = parts.platform.console.output;
    std::string quoted = quote.After();
    EXPECT_EQ(quoted.substr(0, quoted.find(':')), expected.substr(0, expected.find(':'))) << start;
    EXPECT_NE(quote.platform.console.output.find(std::string(kQuoteHeader) + "\r\n\r\n" + sentence),
              std::string::npos)
        << start << "\n"
        << quote.platform.console.output;
  }
}

}  // namespace
}  // namespace vorbix
