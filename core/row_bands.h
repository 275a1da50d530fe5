// Splitting a picture's rows into bands that run on all cores. Operations whose output rows do
// not depend on one another (filters, geometry) hand each band to its own thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

// The number of bands RunInRowBands uses for `rows` rows and about `work` units of work
// (pixels, usually): one per core, up to 8, but a single band for small jobs, where starting
// threads would cost more than it saves.
inline int RowBandCount(int rows, std::int64_t work) {
    const int cores = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    if (cores == 1 || work < (std::int64_t(1) << 18) || rows < 2 * cores) return 1;
    return cores;
}

// Calls body(first, last) for consecutive bands of rows covering [0, rows), at the same time,
// and returns when all have finished. The calling thread runs the first band itself. An
// exception thrown by a band (std::bad_alloc for its scratch rows) reaches the caller once
// every band has stopped.
template <typename Body>
void RunInRowBands(int rows, std::int64_t work, Body body) {
    const int bands = RowBandCount(rows, work);
    if (bands <= 1) {
        if (rows > 0) body(0, rows);
        return;
    }
    const int size = (rows + bands - 1) / bands;
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(bands));
    const auto run = [&](int band) {
        try {
            body(band * size, std::min(band * size + size, rows));
        } catch (...) {
            failures[std::size_t(band)] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    for (int band = 1; band * size < rows; ++band) helpers.emplace_back(run, band);
    run(0);
    for (std::thread& helper : helpers) helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}
