#pragma once
// The game server's time in milliseconds, ticking once a second on the animation clock after it was
// started with a server timestamp. Countdowns listen to its tick. Static state for the whole run;
// until init is called the time stays -1 and nothing ticks.
#include "signals/Signal1.h"

#include <memory>

namespace pf {
class DelayedCall;
}

class ServerClock {
public:
    static double currentServerTime;
    static double serverTimestamp;
    static double clientTimeStamp;
    static double clientServerTimeDiff;
    // Raised at each tick with the new server time.
    static Signal1<double> s_out_timerTick;

    // Starts the clock at timestamp (server milliseconds). A second call restarts it from the new
    // timestamp with a single timer, so the tick never comes twice a second.
    static void init(double timestamp);
    // Stops the tick and forgets the server time, back to the state before init.
    static void reset();

private:
    static void tick();
    static std::shared_ptr<pf::DelayedCall> timer;
};
