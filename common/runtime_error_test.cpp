/*
 * Checks the line and exit code of numbered failures, and that ExitCodeOf turns a failed
 * allocation into error 203 but passes an ordinary result through.
 */
#include "common/runtime_error.h"

#include <gtest/gtest.h>

#include <new>

#include "common/testing/fake_console.h"

namespace vorbix {
namespace {

TEST(RuntimeErrorTest, TheLineCarriesThreeDigitsAndTheNumberIsTheExitCode) {
  FakeConsole console;
  EXPECT_EQ(RuntimeError(console, kErrorFileNotFound).exitCode(), 2);
  EXPECT_EQ(RuntimeError(console, kErrorInvalidNumber).exitCode(), 106);
  EXPECT_EQ(console.output, "Runtime error 002.\r\nRuntime error 106.\r\n");
}

TEST(RuntimeErrorTest, MemoryThatCannotBeHadEndsTheRunWithError203) {
  FakeConsole console;
  int code = ExitCodeOf(console, [&console]() -> int {
    // Written before the throw, to show that earlier output stays ahead of the error line.
    console.Write("**");
    throw std::bad_alloc();
  });
  EXPECT_EQ(code, 203);
  EXPECT_EQ(console.output, "**Runtime error 203.\r\n");
  EXPECT_EQ(ExitCodeOf(console, [] { return 7; }), 7);
}

}  // namespace
}  // namespace vorbix
