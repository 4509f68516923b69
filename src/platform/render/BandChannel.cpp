/*
 * Passes tasks from workers to the game thread through a short queue under one lock. push blocks
 * while the queue is full and posts a take to the main queue when needed; take runs tasks in
 * batches until its time budget is spent or nothing more is coming. Closing drops what waits and
 * releases both sides.
 */
#include "platform/render/BandChannel.h"

#include "platform/runtime/MainQueue.h"

namespace pf {

BandChannel& BandChannel::instance() {
    // Never freed: a worker may still hold it while the program ends.
    static auto* channel = new BandChannel;
    return *channel;
}

void BandChannel::streaming(bool begins) {
    {
        std::lock_guard<std::mutex> g(lock_);
        streams_ += begins ? 1 : -1;
    }
    // Wakes a waiting take, which has no reason to wait once the last stream ends.
    arrived_.notify_all();
}

bool BandChannel::push(std::function<void()> task) {
    bool wake = false;
    {
        std::unique_lock<std::mutex> g(lock_);
        space_.wait(g, [this] { return closed_ || tasks_.size() < kWaiting; });
        if (closed_) return false;
        // Only the push that finds the queue empty posts a take; later ones join the same drain.
        wake = tasks_.empty();
        tasks_.push_back(std::move(task));
    }
    arrived_.notify_all();
    if (wake) MainQueue::post([] { BandChannel::instance().take(); });
    return true;
}

void BandChannel::take() {
    const auto deadline = std::chrono::steady_clock::now() + kTakeBudget;
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::unique_lock<std::mutex> g(lock_);
            arrived_.wait_until(g, deadline, [this] { return closed_ || !tasks_.empty() || streams_ == 0; });
            // Swapping the queue out lets the tasks run without the lock, so workers can push
            // meanwhile.
            batch.swap(tasks_);
        }
        space_.notify_all();
        if (batch.empty()) return;
        for (auto& task : batch)
            if (task) task();
        if (std::chrono::steady_clock::now() >= deadline) {
            // The rest comes with the next drain.
            std::lock_guard<std::mutex> g(lock_);
            if (!tasks_.empty()) MainQueue::post([] { BandChannel::instance().take(); });
            return;
        }
    }
}

void BandChannel::close() {
    {
        std::lock_guard<std::mutex> g(lock_);
        closed_ = true;
        tasks_.clear();
    }
    space_.notify_all();
    arrived_.notify_all();
}

}  // namespace pf
