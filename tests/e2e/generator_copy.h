#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lexicon/lexicon_test_world.h"
#include "tests/e2e/program_copy.h"

namespace vorbix {

// A small word file with every category filled.
inline const std::string kFixtureWords = WordFileOf(
    /* PREP */ "under\r\nbeside\r\nbehind\r\n",
    /* PLACE */ "kitchen\r\nmoon\r\nswamp\r\n",
    /* NOUN */ "goat\r\ntoaster\r\nowl\r\numbrella\r\nsock\r\n",
    /* PLURAL */ "socks\r\nangry bees\r\nteapots\r\n",
    /* ADJECTIVE */ "purple\r\nsleepy\r\nodd\r\nloud\r\n",
    /* ADVERB */ "quickly\r\nat midnight\r\nwithout a doubt\r\n",
    /* NAME */ "Uncle Bob\r\nMadame Fifi\r\n",
    /* VERB */ "tickle\r\npaint\r\nfollow\r\n",
    /* PVERB */ "juggling\r\nsinging\r\n",
    /* SNOUN */ "Bingo\r\nRats\r\n",
    /* EXCLAM */ "Wow\r\nYikes\r\n",
    /* TRANS */ "Meanwhile\r\nFrankly\r\n");

// A small template file: a statement, a question and a two-line template.
inline constexpr const char* kFixtureTemplates =
    "; fixture templates\r\n"
    "-statement\r\n:@=NOUN\r\n:#=PLVERB\r\nThe @ # [@.\r\n"
    "-question\r\n:&=NAME\r\n:*=PVERB\r\nWhy is & * again?\r\n"
    "-two lines\r\n:%=PLURAL\r\n:$=ADVERB\r\nAll % sing $.\r\nNobody knows why.\r\n"
    ":END\r\n";

// The scripted generator copied beside the fixture word file and, unless told otherwise,
// the fixture template file.
struct GeneratorCopy : ProgramCopy {
  explicit GeneratorCopy(bool withTemplates = true, std::string_view words = kFixtureWords)
      : ProgramCopy(VORBGEN_SCRIPTED) {
    dir.Write("vorbgen.dat", words);
    if (withTemplates) dir.Write("vorbgen.sen", kFixtureTemplates);
  }
};

// The lines of an output, split at CR LF.
inline std::vector<std::string> LinesOf(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(output.substr(start, end - start));
  }
  if (start < output.size()) lines.push_back(output.substr(start));
  return lines;
}

}  // namespace vorbix
