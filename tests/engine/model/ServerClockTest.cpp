/*
 * Tests ServerClock with a fake wall clock and frames stepped by hand, so seconds pass without
 * waiting. init takes the difference between client and server time from the wall clock, while the
 * ticks follow the animation clock. Both are global, so TearDown resets ServerClock and puts a
 * real clock back.
 */
#include "engine/model/ServerClock.h"

#include "platform/anim/Juggler.h"
#include "platform/runtime/Clock.h"
#include "support/SignalWatcher.h"

#include <gtest/gtest.h>

namespace {

struct ServerClockTest : ::testing::Test {
    void SetUp() override {
        clock = std::make_shared<pf::FakeClock>();
        pf::Clock::setCurrent(clock);
        ServerClock::reset();
    }
    void TearDown() override {
        ServerClock::reset();
        pf::Clock::setCurrent(std::make_shared<pf::RealClock>());
    }
    static void frames(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 2.05 * 60 may come out just below 123, and plain
        // truncation would then lose a frame.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) pf::Juggler::main().advanceTime(1.0 / 60);
    }
    std::shared_ptr<pf::FakeClock> clock;
};

TEST_F(ServerClockTest, NeverStartedItStaysAtMinusOneAndNeverTicks) {
    SignalWatcher ticks(ServerClock::s_out_timerTick);
    frames(3);
    EXPECT_EQ(ServerClock::currentServerTime, -1);
    EXPECT_FALSE(ticks.fired());
}

TEST_F(ServerClockTest, TicksEverySecondOfTheAnimationClock) {
    clock->set(2500);
    ServerClock::init(1'000'000);
    EXPECT_EQ(ServerClock::clientTimeStamp, 2500);
    EXPECT_EQ(ServerClock::clientServerTimeDiff, 1'000'000 - 2500);
    SignalWatcher ticks(ServerClock::s_out_timerTick);
    frames(0.5);
    EXPECT_FALSE(ticks.fired());
    // Together 3.1 s, a little past the third tick so that rounding cannot delay it. The fake
    // clock stays at 2500; the time grows by 1000 per tick.
    frames(2.6);
    ASSERT_EQ(ticks.count(), 3u);
    EXPECT_EQ(ticks.lastValue(), 1'003'000);
    EXPECT_EQ(ServerClock::currentServerTime, 1'003'000);
}

TEST_F(ServerClockTest, StartingAgainKeepsOneTick) {
    ServerClock::init(0);
    frames(0.5);
    // Restarts halfway through a second. A first timer left running would add two ticks of its
    // own, giving 4 instead of 2.
    ServerClock::init(50'000);
    SignalWatcher ticks(ServerClock::s_out_timerTick);
    frames(2.05);
    EXPECT_EQ(ticks.count(), 2u);
    EXPECT_EQ(ServerClock::currentServerTime, 52'000);
}

}  // namespace
