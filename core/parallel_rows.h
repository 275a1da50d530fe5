// Splitting work on a picture's rows over the cores. Each band of rows is handed to one
// thread; the caller's thread takes the first band and waits for the others, so the work is
// done when ForRowBands returns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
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
// jobs (work, in the caller's units, usually pixels, below about a quarter million) and
// pictures of too few rows stay on the calling thread, where starting threads would cost more
// than it saves. An exception thrown by a band (std::bad_alloc for its scratch rows) reaches
// the caller once every band has stopped.
template <typename Body>
void ForRowBands(int rows, std::int64_t work, Body body) {
    const int threads = RowThreads();
    if (threads == 1 || work < (std::int64_t(1) << 18) || rows < 2 * threads) {
        body(0, std::max(rows, 0));
        return;
    }
    const int band = (rows + threads - 1) / threads;
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
    const auto run = [&](int index) {
        try {
            body(index * band, std::min(index * band + band, rows));
        } catch (...) {
            failures[std::size_t(index)] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    for (int index = 1; index * band < rows; ++index) helpers.emplace_back(run, index);
    run(0);
    for (std::thread& helper : helpers) helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}
