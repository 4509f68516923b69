/*
 * Keeps posted tasks and the wake-up function behind one mutex, so workers can post while the
 * frame loop takes the whole batch and runs it.
 */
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
std::function<void()>& wakeUpFunction() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void MainQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> g(lock());
    queue().push_back(std::move(task));
    // Runs with the mutex held, so the wake-up function must not call MainQueue: the mutex is not
    // recursive.
    if (wakeUpFunction()) wakeUpFunction()();
}

void MainQueue::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard<std::mutex> g(lock());
    wakeUpFunction() = std::move(wakeUp);
}

int MainQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> g(lock());
        // Swapping the batch out lets tasks run unlocked, so a task can itself post.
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
