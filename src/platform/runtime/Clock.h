#pragma once
// The millisecond clock of the runtime. Everything that asks "how long since" reads it through
// pf::getTimer(), so a test can install a FakeClock and step time exactly.
#include <cstdint>
#include <memory>

namespace pf {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the application started.
    virtual int64_t getTimer() const = 0;
    // Milliseconds since the Unix epoch (player ids, time stamps in queries).
    virtual int64_t epochMs() const = 0;

    // The clock in use; a RealClock until a test installs another.
    static Clock& current();
    static void setCurrent(std::shared_ptr<Clock> clock);
};

// Steady time since construction and the system's wall time.
class RealClock : public Clock {
public:
    RealClock();
    int64_t getTimer() const override;
    int64_t epochMs() const override;

private:
    int64_t start_;
};

// A clock that only moves when told to.
class FakeClock : public Clock {
public:
    explicit FakeClock(int64_t epochStartMs = 1767225600000) : epochStart_(epochStartMs) {}
    int64_t getTimer() const override { return now_; }
    int64_t epochMs() const override { return epochStart_ + now_; }
    void advance(int64_t ms) { now_ += ms; }
    void set(int64_t ms) { now_ = ms; }

private:
    int64_t epochStart_;
    int64_t now_ = 0;
};

inline int64_t getTimer() { return Clock::current().getTimer(); }

}  // namespace pf
