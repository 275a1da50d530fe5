/*
 * Runs numbered tasks either inline or on a QThreadPool, sending each outcome through one
 * mutex-guarded printer. The printer stores outcomes in whatever order they finish and releases
 * them strictly by index. Error text goes to standard error after the progress line is erased, and
 * the progress line is redrawn after each outcome, at most every 100 ms until all tasks are done.
 * Any failing task makes the result 1.
 */
#include "cli/task_runner.h"

#include <QThreadPool>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Prints outcomes in task order as they become ready, with the progress line kept last.
class OrderedPrinter {
  public:
    // One slot per task, filled by Finished and emptied once printed.
    OrderedPrinter(const TaskRun& tasks) : tasks_(tasks), outcomes_(std::size_t(tasks.count)) {}

    void Finished(int index, TaskOutcome outcome) {
        const std::lock_guard lock(mutex_);
        // failed_ only ever turns true, so one failure anywhere decides the exit status.
        if (!outcome.succeeded) failed_ = true;
        outcomes_[std::size_t(index)] = std::move(outcome);
        ++done_;
        bool printed = false;
        // Prints each consecutive ready outcome from next_ on. For example, with outcomes 0 and 2
        // stored and next_ at 1, nothing prints until 1 arrives; then 1 and 2 print and next_
        // becomes 3.
        while (next_ < tasks_.count && outcomes_[std::size_t(next_)]) {
            TaskOutcome& ready = *outcomes_[std::size_t(next_)];
            if (!ready.err.empty()) {
                // The progress line is erased first so the message starts at the line's beginning;
                // ShowProgress below draws it again.
                ClearProgress();
                std::fputs(ready.err.c_str(), stderr);
            }
            if (!ready.out.empty()) std::fputs(ready.out.c_str(), stdout);
            printed = printed || !ready.out.empty() || !ready.err.empty();
            // Frees the outcome's strings once they are printed.
            outcomes_[std::size_t(next_)].reset();
            ++next_;
        }
        if (printed) std::fflush(stdout);
        // The name shown is that of the task that just finished, not of the next one in order.
        ShowProgress(index);
    }

    void End() {
        const std::lock_guard lock(mutex_);
        ClearProgress();
    }

    bool Failed() const { return failed_; }

  private:
    void ShowProgress(int index) {
        if (!tasks_.progress) return;
        const auto now = std::chrono::steady_clock::now();
        // A few updates a second are enough to see it move; the last one always shows.
        if (done_ < tasks_.count && now - lastShown_ < std::chrono::milliseconds(100)) return;
        lastShown_ = now;
        // \r returns to the line start and \033[K erases to its end, so each update overwrites the
        // last, as in "[3/10] photo.jpg".
        std::fprintf(stderr, "\r\033[K[%d/%d] %s", done_, tasks_.count, tasks_.name(index).c_str());
        std::fflush(stderr);
        shown_ = true;
    }

    void ClearProgress() {
        if (!shown_) return;
        std::fputs("\r\033[K", stderr);
        shown_ = false;
    }

    const TaskRun& tasks_;
    std::mutex mutex_;
    std::vector<std::optional<TaskOutcome>> outcomes_;
    int next_ = 0;
    int done_ = 0;
    bool failed_ = false;
    bool shown_ = false;
    std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace

int DefaultThreadCount() {
    // hardware_concurrency returns 0 when the count is unknown, hence at least one.
    return std::max(1, int(std::thread::hardware_concurrency()));
}

int RunTasks(const TaskRun& tasks) {
    OrderedPrinter printer(tasks);
    // No more threads than tasks; with one or fewer, tasks run in order on the calling thread, and
    // a count of 0 runs nothing and returns 0.
    const int threads = std::min(tasks.threads, tasks.count);
    if (threads <= 1) {
        for (int i = 0; i < tasks.count; ++i) printer.Finished(i, tasks.run(i));
    } else {
        // Pool threads are Qt threads, so the open pipeline's objects behave there as on the
        // main thread.
        QThreadPool pool;
        pool.setMaxThreadCount(threads);
        for (int i = 0; i < tasks.count; ++i)
            pool.start([&tasks, &printer, i] { printer.Finished(i, tasks.run(i)); });
        // The lambdas hold references to printer and tasks on this stack, so every task must be
        // done before End and before return.
        pool.waitForDone();
    }
    printer.End();
    return printer.Failed() ? 1 : 0;
}
