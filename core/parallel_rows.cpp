/*
 * A per-thread override of the row-thread count, set and restored by ScopedRowThreads in nested
 * order.
 */
#include "core/parallel_rows.h"

namespace {

// 0: no override on this thread.
thread_local int requestedThreads = 0;

}  // namespace

int RowThreads() {
    if (requestedThreads > 0) return requestedThreads;
    // A reported 0 cores still gives 1.
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
}

ScopedRowThreads::ScopedRowThreads(int threads) : previous_(requestedThreads) {
    requestedThreads = std::max(threads, 1);
}

ScopedRowThreads::~ScopedRowThreads() {
    requestedThreads = previous_;
}
