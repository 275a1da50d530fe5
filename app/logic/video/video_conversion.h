// What the video converters share: how a running conversion reports its progress and learns
// that it should stop, and what it hands back. The converters run on a worker thread; the
// window (or kezconv) reads progress through the callback and asks to stop through Cancel().
#pragma once

#include <atomic>
#include <functional>
#include <string>

class ConversionControl {
  public:
    // Called with the frames done so far and the frames there are to do, from the thread that
    // runs the conversion.
    using ProgressCallback = std::function<void(int done, int total)>;

    ConversionControl() = default;
    explicit ConversionControl(ProgressCallback progress) : progress_(std::move(progress)) {}

    // May be called from any thread; the conversion stops after the frame it is working on.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void Report(int done, int total) const {
        if (progress_) progress_(done, total);
    }

  private:
    ProgressCallback progress_;
    std::atomic<bool> cancelled_{false};
};

struct ConversionOutcome {
    enum class Status { Done, Failed, Cancelled };
    Status status = Status::Done;
    std::string message;  // for Failed: the text shown to the user

    bool Succeeded() const { return status == Status::Done; }
    static ConversionOutcome Done() { return {}; }
    static ConversionOutcome Failed(std::string text) { return {Status::Failed, std::move(text)}; }
    static ConversionOutcome Stopped() { return {Status::Cancelled, {}}; }
};
