// The row split: every row is visited exactly once whatever the thread count, small jobs stay
// on the calling thread, and the thread count set for a scope is undone after it.
#include "core/parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr std::int64_t kLargeWork = std::int64_t(1) << 24;

TEST(ParallelRows, EveryRowOnceForAnyThreadCount) {
    for (int threads : {1, 2, 3, 8}) {
        ScopedRowThreads scope(threads);
        for (int rows : {0, 1, 5, 6, 7, 16, 17, 1001}) {
            std::vector<std::atomic<int>> visits(static_cast<std::size_t>(rows));
            std::atomic<int> bands = 0;
            ForRowBands(rows, kLargeWork, [&](int first, int last) {
                ++bands;
                for (int y = first; y < last; ++y) ++visits[std::size_t(y)];
            });
            for (int y = 0; y < rows; ++y)
                ASSERT_EQ(visits[std::size_t(y)], 1) << threads << " threads, row " << y;
            // Too few rows for the threads: one band on the caller.
            if (rows < 2 * threads) {
                EXPECT_EQ(bands, 1) << threads << " x " << rows;
            }
            EXPECT_LE(bands, threads);
        }
    }
}

TEST(ParallelRows, SmallWorkStaysOnTheCallingThread) {
    ScopedRowThreads scope(4);
    std::mutex lock;
    std::vector<std::thread::id> seen;
    ForRowBands(1000, 1000, [&](int, int) {
        std::lock_guard guard(lock);
        seen.push_back(std::this_thread::get_id());
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::this_thread::get_id());
}

// A band that fails (out of memory for its scratch rows, say) must not end the program from a
// helper thread: the caller gets the exception once every band has stopped.
TEST(ParallelRows, BandFailureReachesTheCaller) {
    ScopedRowThreads scope(3);
    std::atomic<int> finished = 0;
    EXPECT_THROW(ForRowBands(300, kLargeWork,
                             [&](int first, int) {
                                 if (first > 0 && first < 200) throw std::bad_alloc();
                                 ++finished;
                             }),
                 std::bad_alloc);
    EXPECT_EQ(finished, 2);
}

TEST(ParallelRows, ScopedThreadsNestAndRestore) {
    const int all = RowThreads();
    {
        ScopedRowThreads one(1);
        EXPECT_EQ(RowThreads(), 1);
        {
            ScopedRowThreads three(3);
            EXPECT_EQ(RowThreads(), 3);
        }
        EXPECT_EQ(RowThreads(), 1);
    }
    EXPECT_EQ(RowThreads(), all);
}

}  // namespace
