#pragma once
// Bands of streamed pictures on their way from a worker to the game thread. A worker that finds
// kWaiting bands not yet taken waits. The game thread takes them at its main-queue drains (and
// while it waits in finishAll): each take runs the bands waiting and, while a stream goes on,
// those that come within its time budget, so a page reaches the driver in a few frames without
// holding one up for long. Closed at exit, when a waiting worker gives up its picture.
// ImageDecoder::streamPngFile is its one user (see ImageFile.h).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace pf {

class BandChannel {
public:
    static constexpr size_t kWaiting = 4;
    static constexpr auto kTakeBudget = std::chrono::milliseconds(6);

    static BandChannel& instance();

    // Worker side: a stream begins or ends (a take waits for bands only while one goes on).
    void streaming(bool begins);
    // Worker side: false once the channel is closed (the task is dropped).
    bool push(std::function<void()> task);
    // Game-thread side: runs the tasks waiting, in order, and those that come within the budget.
    void take();
    void close();

private:
    std::mutex lock_;
    std::condition_variable space_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> tasks_;
    int streams_ = 0;
    bool closed_ = false;
};

}  // namespace pf
