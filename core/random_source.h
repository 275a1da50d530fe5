// The program's one pseudo-random generator. Operations that draw random numbers (the random
// dither threshold, temporary file names) take them from here, so that a test can seed it and
// get the same numbers every run, while the program itself starts from an unpredictable seed.
#pragma once

#include <cstddef>
#include <cstdint>

// Restarts the sequence: after the same seed the same numbers follow, on every thread.
void SeedRandom(std::uint64_t seed);

// A uniformly drawn integer in 0..bound-1; 0 when bound is 1 or less.
int RandomBelow(int bound);

// Fills out[0..count) with the numbers `count` calls of RandomBelow(bound) would give, in that
// order, at a fraction of the cost: for operations that draw once or more per pixel.
void FillRandomBelow(int bound, int* out, std::size_t count);
