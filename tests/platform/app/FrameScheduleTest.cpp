// The frame loop's schedule replayed with made-up times: the step of each turn, the frame-rate rest
// while anything moves, and the wait of a still screen with its limits.
#include "platform/app/FrameSchedule.h"
#include "platform/app/WindowShape.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FrameSchedule, StepsAreTheTimeSinceTheLastTurnAtMostOneSecond) {
    pf::FrameSchedule schedule(60);
    EXPECT_DOUBLE_EQ(schedule.beginTurn(5000), 0.0);  // the first turn of a run
    EXPECT_DOUBLE_EQ(schedule.beginTurn(5016), 0.016);
    EXPECT_DOUBLE_EQ(schedule.beginTurn(9016), 1.0);   // a long pause moves animations by a second
    EXPECT_DOUBLE_EQ(schedule.beginTurn(9000), 0.0);   // a clock that went back counts as no time
    schedule.restart();
    EXPECT_DOUBLE_EQ(schedule.beginTurn(20000), 0.0);
}

TEST(FrameSchedule, RestsForTheFrameRateWhileAnythingMovesAndWaitsWhenStill) {
    const double never = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        pf::FrameSchedule::TurnEnd turn;
        bool untilWork;
        double seconds;
    };
    const Case cases[] = {
        {"a drawn frame rests for the rest of its sixtieth", {.beganMs = 0, .nowMs = 6, .drewFrame = true, .secondsUntilDue = 5}, false, (1000.0 / 60 - 6) / 1000},
        {"a turn longer than a frame does not rest", {.beganMs = 0, .nowMs = 40, .drewFrame = true}, false, 0},
        {"an animation due at once keeps the rate", {.beganMs = 0, .nowMs = 0, .secondsUntilDue = 0}, false, 1.0 / 60},
        {"a posted task keeps the rate", {.beganMs = 0, .nowMs = 0, .workWaiting = true, .secondsUntilDue = 3}, false, 1.0 / 60},
        {"still: waits until the next due call", {.beganMs = 0, .nowMs = 1, .secondsUntilDue = 0.25}, true, 0.25},
        {"still and nothing due: at most a second", {.beganMs = 0, .nowMs = 1, .secondsUntilDue = 30}, true, 1.0},
        {"nothing due at all: at most a second", {.beganMs = 0, .nowMs = 0, .secondsUntilDue = never}, true, 1.0},
        {"the statistics display refreshes twice a second", {.beganMs = 0, .nowMs = 1, .secondsUntilDue = 30, .statsShown = true}, true, 0.5},
    };
    const pf::FrameSchedule schedule(60);
    for (const Case& c : cases) {
        const pf::FrameSchedule::Rest rest = schedule.endTurn(c.turn);
        EXPECT_EQ(rest.untilWork, c.untilWork) << c.what;
        EXPECT_NEAR(rest.seconds, c.seconds, 1e-9) << c.what;
    }
}

TEST(WindowShape, FitsThePortraitWindowIntoTheDisplayAndKeepsItsShape) {
    EXPECT_EQ((pf::WindowShape{}.opened(0).height), 1280);                  // headless: as asked
    EXPECT_EQ((pf::WindowShape{.width = 480, .height = 640}.opened(2000).width), 480);
    const auto fitted = pf::WindowShape{}.opened(1000);                     // 900 of 1000 usable
    EXPECT_EQ(fitted.height, 900);
    EXPECT_EQ(fitted.width, 506);
    EXPECT_EQ(pf::WindowShape{}.opened(200).height, 320);                   // never below 320
    EXPECT_EQ(pf::WindowShape{}.widthFor(1600), 900);                       // 9:16 by default
    EXPECT_EQ((pf::WindowShape{.width = 480, .height = 640}.widthFor(800)), 600);
}
