#pragma once

#include <cstdint>

#include "common/random_source.h"
#include "common/testing/fake_console.h"
#include "screen/screen.h"

namespace vorbix {

// A screen over an in-memory console, with settings a test may change before each call.
struct ScreenTestWorld {
  // Texts keep their first letter unless a test sets a capitalising lastChar.
  ScreenTestWorld() { screen.layout.lastChar = 'x'; }

  FakeConsole console;
  ScreenSettings settings;
  RandomSource random;
  Screen screen{console, settings, random, "Banner"};
};

// The first seed from which Random(n) gives the value.
inline uint32_t SeedDrawing(uint16_t n, uint16_t value) {
  for (uint32_t seed = 0;; ++seed) {
    RandomSource probe;
    probe.seed = seed;
    if (probe.Random(n) == value) return seed;
  }
}

}  // namespace vorbix
