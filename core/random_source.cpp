#include "core/random_source.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

namespace {

// SplitMix64 step: spreads any seed, 0 included, over the whole state space.
std::uint64_t MixSeed(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// xoshiro256** is small, fast enough to draw once per pixel and statistically sound.
class Xoshiro256 {
  public:
    explicit Xoshiro256(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        for (std::uint64_t& word : state_) word = MixSeed(seed);
    }

    std::uint64_t Next() {
        const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = RotateLeft(state_[3], 45);
        return result;
    }

  private:
    static std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state_[4];
};

std::uint64_t StartSeed() {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return (std::uint64_t(device()) << 32) ^ std::uint64_t(device()) ^ std::uint64_t(now);
}

// Each thread draws from its own generator, so that parallel conversions never share state.
// A seed applies to every thread: each one restarts from it at its next draw, which keeps a
// seeded operation repeatable on whichever thread it runs.
std::atomic<std::uint64_t> seedValue{0};
std::atomic<std::uint64_t> seedGeneration{0};

struct ThreadGenerator {
    Xoshiro256 generator{StartSeed()};
    std::uint64_t generation = 0;
};

Xoshiro256& Generator() {
    thread_local ThreadGenerator local;
    const std::uint64_t generation = seedGeneration.load(std::memory_order_acquire);
    if (generation != local.generation) {
        local.generator.Seed(seedValue.load(std::memory_order_relaxed));
        local.generation = generation;
    }
    return local.generator;
}

}  // namespace

void SeedRandom(std::uint64_t seed) {
    seedValue.store(seed, std::memory_order_relaxed);
    seedGeneration.fetch_add(1, std::memory_order_release);
}

namespace {

// Multiply-shift maps the top 32 random bits onto 0..bound-1 without a division; the bias is
// below bound / 2^32, far under anything a picture can show.
int Scaled(std::uint64_t random, int bound) {
    return static_cast<int>(((random >> 32) * std::uint64_t(bound)) >> 32);
}

}  // namespace

int RandomBelow(int bound) {
    if (bound <= 1) return 0;
    return Scaled(Generator().Next(), bound);
}

void FillRandomBelow(int bound, int* out, std::size_t count) {
    if (bound <= 1) {
        std::fill_n(out, count, 0);
        return;
    }
    Xoshiro256& generator = Generator();
    for (std::size_t i = 0; i < count; ++i) out[i] = Scaled(generator.Next(), bound);
}
