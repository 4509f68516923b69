/*
 * Holds the one current clock in a static that setCurrent replaces, and builds RealClock on the
 * steady and system clocks.
 */
#include "platform/runtime/Clock.h"

#include <chrono>

namespace pf {

namespace {
std::shared_ptr<Clock>& slot() {
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}
int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock& Clock::current() { return *slot(); }

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    // Null installs a fresh RealClock, whose timer starts again from zero.
    slot() = clock ? std::move(clock) : std::make_shared<RealClock>();
}

RealClock::RealClock() : start_(steadyMs()) {}

// The steady clock is monotonic, so a change of the system time cannot make the timer jump back.
int64_t RealClock::getTimer() const { return steadyMs() - start_; }

int64_t RealClock::epochMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace pf
