#pragma once

#include <cstdint>

#include "common/clock.h"
#include "lexicon/draw_context.h"

namespace vorbix {

// The time of day in hundredths modulo 65536 (one clock reading).
uint32_t ClockHundredths(Clock& clock);

// Rotates right by count + 1 positions.
uint16_t RotateRight16(uint16_t value, uint8_t count);

// seed := (T1 + S)^2 + S^2 + T2 + S with two clock readings.
void MixClockIntoSeed(DrawContext& draws);

// Stirs the seed with the clock, the tick counter, four draws and the unpredictable byte,
// leaving it below 65536 before its closing Random(5) draw. Does nothing with noShuffle.
void ShuffleSeed(DrawContext& draws);

// Seeding before the command line is read: Randomize, a full shuffle, a rotation.
void SeedAtStart(DrawContext& draws);

// Seeding after the command line: square, clock, rotation, then shuffleCount shuffles.
void SeedAfterOptions(DrawContext& draws, int16_t shuffleCount);

}  // namespace vorbix
