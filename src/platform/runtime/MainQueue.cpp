#include "platform/runtime/MainQueue.h"

#include <deque>
#include <mutex>

namespace pf {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
}  // namespace

void MainQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> g(lock());
    queue().push_back(std::move(task));
}

int MainQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> g(lock());
        batch.swap(queue());
    }
    int n = 0;
    for (auto& task : batch) {
        if (task) task();
        ++n;
    }
    return n;
}

int MainQueue::pending() {
    std::lock_guard<std::mutex> g(lock());
    return int(queue().size());
}

}  // namespace pf
