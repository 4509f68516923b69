/*
 * These tests cover a text field that counts down to an end time given in milliseconds of server
 * time. Starting the field draws it once and subscribes it to the server clock's tick, and each
 * tick recomputes the whole seconds left, rewrites the text and may fire the warning or time-out
 * signal. The clock is static and advances with the main juggler, so it is reset around each test
 * and time is fed in as frames.
 */
#include "engine/view/common/TimerTextField.h"

#include "engine/model/ServerClock.h"
#include "platform/anim/Juggler.h"
#include "support/SignalWatcher.h"

#include <gtest/gtest.h>

namespace {

struct TimerTextFieldTest : ::testing::Test {
    void SetUp() override { ServerClock::reset(); }
    void TearDown() override { ServerClock::reset(); }
    static void seconds(double s) {
        // Time goes in as 1/60 s frames, and the added 0.5 rounds to the nearest whole frame: 1.02
        // s gives 61 frames.
        for (int i = 0; i < int(s * 60 + 0.5); ++i) pf::Juggler::main().advanceTime(1.0 / 60);
    }
};

TEST_F(TimerTextFieldTest, FacesForTheTimeLeft) {
    struct Case {
        double leftMs;
        // The day face appears only when the whole days left exceed this number. One day reads as
        // 24:00:00 with 10 but as 1 DAY with 0, and 263 hours, which is 10 days and 23 hours,
        // still shows hours with 10.
        int showTimeDays;
        bool minutesSeconds;
        const char* text;
    };
    const Case cases[] = {
        {480'000, 0, true, "08:00"},          {3'725'000, 0, true, "02:05"},  // hours dropped
        {3'725'000, 0, false, "01:02:05"},    {86'400'000, 10, false, "24:00:00"},
        {86'400'000, 0, false, "1 DAY"},      {172'800'000, 0, false, "2 DAYS"},
        {946'800'000, 10, false, "263:00:00"}, {-500, 0, true, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TimerTextField field(120, 40, "", "font_silver", 26, 0xffffff);
        field.showTimeDays = c.showTimeDays;
        field.showOnlyMinutesSeconds = c.minutesSeconds;
        SignalWatcher timeout(field.s_timeout);
        field.init(1'000'000 + c.leftMs);
        // The current time is passed in directly, so the faces are tested without the clock. Half
        // a second past the end still reads 00:00 and does not yet count as a time-out.
        field.onUpdate(1'000'000);
        EXPECT_EQ(field.text(), c.text);
        EXPECT_FALSE(timeout.fired());
    }
}

TEST_F(TimerTextFieldTest, WithTheClockNeverStartedTheCountdownStandsStill) {
    TimerTextField field(120, 40);
    field.showOnlyMinutesSeconds = true;
    SignalWatcher updates(field.s_update);
    field.start(ServerClock::currentServerTime + 480'000);
    seconds(3);
    EXPECT_EQ(field.text(), "08:00");
    EXPECT_EQ(field.lastTime, 480);
    // The single update is the one start makes itself. No ticks follow, so three seconds of frames
    // leave the text unchanged.
    EXPECT_EQ(updates.count(), 1u);
}

TEST_F(TimerTextFieldTest, CountsDownWithTheTickWarnsAndTimesOutOnce) {
    ServerClock::init(5'000'000);
    TimerTextField field(120, 40);
    field.showOnlyMinutesSeconds = true;
    field.timeWarning = 2;
    SignalWatcher warning(field.s_timeWarning);
    SignalWatcher timeout(field.s_timeout);
    field.start(5'000'000 + 3'000);
    field.start(5'000'000 + 3'000);  // already running: still one subscription
    EXPECT_EQ(ServerClock::s_out_timerTick.numListeners(), 1);

    // The extra 0.02 s makes sure the first one-second tick has happened despite rounding in the
    // frame sum.
    seconds(1.02);
    EXPECT_EQ(field.text(), "00:02");
    EXPECT_EQ(warning.count(), 1u);
    seconds(3);  // 1, 0, then -1: the end has passed
    EXPECT_EQ(field.text(), "00:00");
    EXPECT_EQ(field.lastTime, -1);
    EXPECT_EQ(timeout.count(), 1u);
    // On timing out the field removes its own listener, so later ticks cannot fire the signal
    // again.
    EXPECT_EQ(ServerClock::s_out_timerTick.numListeners(), 0);
    seconds(2);
    EXPECT_EQ(timeout.count(), 1u);
}

TEST_F(TimerTextFieldTest, AFieldThatGoesAwayStopsListening) {
    ServerClock::init(0);
    {
        TimerTextField field(120, 40);
        field.start(60'000);
    }
    EXPECT_EQ(ServerClock::s_out_timerTick.numListeners(), 0);
    // This runs past the next tick, which would call into a destroyed field if its listener were
    // still registered.
    seconds(1.1);
}

}  // namespace
