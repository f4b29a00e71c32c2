/*
 * Replays small scripts of output through a BareOutput placed before a fake console and compares
 * what reaches that console. Shown runs a whole script and returns the text, which suits the table
 * cases. The tests for key reads and the status line drive the output directly, because they look
 * at the console midway or at its separate record of status writes.
 */
#include "screen/bare_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/fake_console.h"

namespace vorbix {
namespace {

// One thing the generator does to its output: writes bytes, begins a quote, writes an aside
// (a header or a prompt) or reads a key.
struct Step {
  enum Kind { kWrite, kQuote, kAside, kKey } kind;
  // Empty for kQuote and kKey, so joining the bytes of all steps gives exactly what a plain run
  // must show.
  std::string bytes;
};
Step W(std::string bytes) {
  return {Step::kWrite, std::move(bytes)};
}
const Step kQuote{Step::kQuote, ""};
Step Aside(std::string bytes) {
  return {Step::kAside, std::move(bytes)};
}
const Step kKey{Step::kKey, ""};

// Returns all that reached the console, with Finish included. keepCodes matters only when bare is
// true, as a plain Write passes its bytes on before codes are looked at.
std::string Shown(bool bare, const std::vector<Step>& steps, bool keepCodes = true) {
  FakeConsole console;
  BareOutput output(console);
  output.SetBare(bare, keepCodes);
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::kWrite:
        output.Write(step.bytes);
        break;
      case Step::kQuote:
        output.BeginQuote();
        break;
      case Step::kAside: {
        // Lasts for this block only, so the next write counts as text again.
        AsideScope aside(output);
        output.Write(step.bytes);
        break;
      }
      case Step::kKey:
        output.ReadKey();
        break;
    }
  }
  // The last line feed is held back until more text, a key read or this call, so without it "no
  // end" would stay unended.
  output.Finish();
  return console.output;
}

TEST(BareOutputTest, ShowsTheTextAloneLineByLine) {
  // Literals are split after \x03 because a hex escape takes in every hex digit that follows, and
  // the colour digit would become part of it. In the case with "a" and "b", the code on the empty
  // line waits in carried_ and comes out after the empty line, just before the code that precedes
  // "b".
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::string bare;
  } cases[] = {
      {"empty lines around the text go, line ends lose CR and blanks",
       {W("\r\n\r\nA cat sat \r\non it \t\r\n\r\n")},
       "A cat sat\non it\n"},
      {"a last line without its line end is ended", {W("no end  ")}, "no end\n"},
      {"at most one empty line in a row; indents stay",
       {W("  one two \r\nthree \r\n\r\n\r\n\r\n  four \r\n")},
       "  one two\nthree\n\n  four\n"},
      {"quotes are set apart by a % line, without empty lines around it",
       {kQuote, W("\r\n\r\none \r\n\r\n"), kQuote, W("\r\n\r\ntwo \r\n\r\n"), kQuote, W("three")},
       "one\n%\ntwo\n%\nthree\n"},
      {"a quote without text leaves no empty entry",
       {kQuote, W("one \r\n"), kQuote, W(" \r\n\r\n"), kQuote, W("two")},
       "one\n%\ntwo\n"},
      {"a quote that begins on a line with text ends that line",
       {W("one "), kQuote, W("two")},
       "one\n%\ntwo\n"},
      {"asides are left out", {Aside("Header\r\n"), W("text "), Aside("[prompt]\b \b")}, "text\n"},
      {"blanks before a colour code at a line end go, the code stays",
       {W("\x1b[00;01;33mword \x1b[00;37m\r\n\x1b[00;37m\r\n")},
       "\x1b[00;01;33mword\x1b[00;37m\x1b[00;37m\n"},
      {"codes on empty lines come with the next text",
       {W("a \r\n\x1b[00;37m\r\n\x1b[00;32mb ")},
       "a\n\n\x1b[00;37m\x1b[00;32mb\n"},
      {"codes between blanks keep their place inside a line",
       {W("a \x1b[00;37m b")},
       "a \x1b[00;37m b\n"},
      {"WWIV codes are codes, their digit no text",
       {W("\x03"
          "2word \x03"
          "0\r\n\x03"
          "0")},
       "\x03"
       "2word\x03"
       "0\x03"
       "0\n"},
      {"codes without any text are dropped",
       {W("\x1b[00;37m\r\n \x03"
          "0\r\n")},
       ""},
      {"nothing written, nothing shown", {kQuote, kQuote}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(true, c.steps), c.bare) << c.what;
    std::string plain;
    // Aside text is included, since a plain output forwards it like any other.
    for (const Step& step : c.steps) plain += step.bytes;
    EXPECT_EQ(Shown(false, c.steps), plain) << c.what;
  }
}

// Without /A a bare run shows no colour code at all, not even one kept from a data file.
TEST(BareOutputTest, ColourCodesAreDroppedUnlessAskedFor) {
  // Only code bytes may go: "hidden" stays although codes surround it, while the 2 after Ctrl-C
  // belongs to its code and goes with it.
  std::vector<Step> steps = {
      W("\x1b[00;01;33mThe \x1b[8mhidden\x1b[0m \x03"
        "2word \x1b[00;37m\r\n\x1b[00;37m")};
  EXPECT_EQ(Shown(true, steps, false), "The hidden word\n");
  // The blank after "word" is dropped. The first closing code is written when its line ends, the
  // second by Finish, and both come before the held line feed.
  EXPECT_EQ(Shown(true, steps, true),
            "\x1b[00;01;33mThe \x1b[8mhidden\x1b[0m \x03"
            "2word\x1b[00;37m\x1b[00;37m\n");
}

TEST(BareOutputTest, AWaitForAKeyShowsTheEndedLineFirst) {
  FakeConsole console;
  BareOutput output(console);
  output.SetBare(true);
  output.Write("quote \r\n\r\n");
  // The line feed is only noted in lineEndHeld_ so far, which lets a later code still be placed
  // before it.
  EXPECT_EQ(console.output, "quote");
  console.keys = {'x'};
  EXPECT_EQ(output.ReadKey(), 'x');
  // ReadKey wrote the held line feed and cleared the flag, so the next text does not write it
  // again.
  EXPECT_EQ(console.output, "quote\n");
  output.BeginQuote();
  output.Write("next \r\n");
  output.Finish();
  // The empty line seen before the key read is not shown, because a begun quote takes its place
  // with the "%" line.
  EXPECT_EQ(console.output, "quote\n%\nnext\n");
}

TEST(BareOutputTest, OnlyAPlainRunDrawsTheStatusLine) {
  // Each mode gets its own console, so a status write of the plain run cannot be counted for the
  // bare one.
  for (bool bare : {false, true}) {
    FakeConsole console;
    BareOutput output(console);
    output.SetBare(bare);
    output.WriteAt(0, 0, "banner", 0x1F);
    EXPECT_EQ(console.statusWrites.size(), bare ? 0u : 1u);
  }
}

}  // namespace
}  // namespace vorbix
