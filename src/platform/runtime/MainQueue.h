#pragma once
// Work handed to the main thread. Worker threads (HTTP) post completions here; the frame loop
// drains the queue once per frame, so every callback runs on the one game thread.
#include <functional>

namespace pf {

class MainQueue {
public:
    // Thread-safe: may be called from any thread.
    static void post(std::function<void()> task);
    // Main thread only: runs every task posted so far, in order; tasks posted while draining
    // run at the next drain. Returns how many ran.
    static int drain();
    // Number of tasks waiting (for tests).
    static int pending();
    // Called (on the posting thread) after each post, so that a frame loop asleep waiting for work
    // wakes up; null removes it.
    static void setWakeUp(std::function<void()> wakeUp);
};

}  // namespace pf
