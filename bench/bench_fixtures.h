// Pictures the read benches decode: 2000 x 2000, 8 bits a channel, written once per run by
// ImageMagick; and the loop that times ReadImage on one of them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/bitmap32.h"

class QCoreApplication;

// Writes the plasma picture under `name` with the extra ImageMagick options; an empty name
// when ImageMagick is missing.
std::string PlasmaFixture(const std::string& name, const std::vector<std::string>& options);

// An opaque display bitmap of random colours, the same for the same seed.
TBitmap32 OpaqueNoiseBitmap(int width, int height, std::uint32_t seed = 12345);

// Times ReadImage on the file, counting pixels and bytes of the file.
void BenchReadImage(benchmark::State& state, const std::string& file);

// The application object that event loops and child processes need; made on first use, once
// for the whole run.
QCoreApplication& Application();
