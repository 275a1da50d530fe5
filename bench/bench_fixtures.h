// Pictures the read benches decode: 2000 x 2000, 8 bits a channel, written once per run by
// ImageMagick; and the loop that times ReadImage on one of them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/bitmap32.h"
#include "core/pixel.h"

class QCoreApplication;

// Writes the plasma picture under `name` with the extra ImageMagick options; an empty name
// when ImageMagick is missing.
std::string PlasmaFixture(const std::string& name, const std::vector<std::string>& options);

// An opaque display bitmap of random colours, the same for the same seed.
TBitmap32 OpaqueNoiseBitmap(int width, int height, std::uint32_t seed = 12345);

// Bytes of a seeded random stream, the same for the same seed: the bulk of the synthetic
// files the reader benches decode.
std::vector<std::uint8_t> RandomBytes(std::size_t count, std::uint32_t seed);
// The same with the first bytes fixed, for formats with a signature or header.
std::vector<std::uint8_t> Headed(std::size_t size, const std::vector<std::uint8_t>& head,
                                 std::uint32_t seed);

// Times ReadImage on the file, counting pixels and bytes of the file.
void BenchReadImage(benchmark::State& state, const std::string& file);

// Times ImageMagick's convert as a whole process from a PPM of `picture` to a PPM, with
// `operation` between input and output (empty: the plain copy, the cost of reading and
// writing alone), counting the picture's pixels. Skips when convert is missing.
void BenchImageMagickOnPpm(benchmark::State& state, int width, int height, const TPixel* pixels,
                           const std::vector<std::string>& operation);
template <typename Picture>
void BenchImageMagickOnPpm(benchmark::State& state, const Picture& picture,
                           const std::vector<std::string>& operation) {
    BenchImageMagickOnPpm(state, picture.Width(), picture.Height(), picture.Bits(), operation);
}

// The application object that event loops and child processes need; made on first use, once
// for the whole run.
QCoreApplication& Application();
