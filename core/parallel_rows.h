// Splitting work on a picture's rows over the cores. Each band of rows is handed to one
// thread; the caller's thread takes the first band and waits for the others, so the work is
// done when ForRowBands returns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

// The threads row work may use: one per core, at most 8 (or what a ScopedRowThreads on the
// calling thread asks for).
int RowThreads();

// Sets the thread count of ForRowBands calls made on this thread while it lives; benchmarks
// use it to time one core against all, tests to check that the split changes nothing.
class ScopedRowThreads {
  public:
    explicit ScopedRowThreads(int threads);
    ~ScopedRowThreads();
    ScopedRowThreads(const ScopedRowThreads&) = delete;
    ScopedRowThreads& operator=(const ScopedRowThreads&) = delete;

  private:
    int previous_;
};

// Runs body(first, last) over bands of rows that together cover [0, rows) once each. Small
// jobs (work, in the caller's units, below about a million) and pictures of too few rows stay
// on the calling thread, where starting threads would cost more than it saves.
template <typename Body>
void ForRowBands(int rows, std::int64_t work, Body body) {
    const int threads = RowThreads();
    if (threads == 1 || work < (std::int64_t(1) << 20) || rows < 2 * threads) {
        body(0, std::max(rows, 0));
        return;
    }
    std::vector<std::thread> helpers;
    const int band = (rows + threads - 1) / threads;
    for (int first = band; first < rows; first += band)
        helpers.emplace_back(body, first, std::min(first + band, rows));
    body(0, std::min(band, rows));
    for (std::thread& helper : helpers) helper.join();
}
