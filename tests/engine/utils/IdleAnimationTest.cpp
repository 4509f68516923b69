/*
 * Checks that IdleAnimation repeats a call at a fixed interval after a start delay, and that
 * stopping, restarting or destroying it cancels what is pending. Time passes only through runFor,
 * so the recorded times are exact to a tenth of a second.
 */
#include "engine/utils/IdleAnimation.h"

#include "platform/anim/Juggler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Steps the main animation clock in frames of 1/60 s and records when the repeated call ran.
class IdleAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { pf::Juggler::main().purge(); }
    void TearDown() override { pf::Juggler::main().purge(); }

    void runFor(double seconds) {
        const int frames = int(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            pf::Juggler::main().advanceTime(1.0 / 60);
            // Added after the step, so a call made during it records the previous frame's time.
            // Rounding to tenths in recorder hides that offset of 1/60 s.
            now += 1.0 / 60;
        }
    }
    std::function<void()> recorder() {
        return [this] { calls.push_back(std::round(now * 10) / 10); };
    }

    double now = 0;
    std::vector<double> calls;
};

TEST_F(IdleAnimationTest, RepeatsAtItsIntervalAfterTheStartDelay) {
    struct Case {
        double delayStart;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{0, {0, 4, 8, 12}}, Case{2, {2, 6, 10}}}) {
        // Each pass needs an empty clock, since the fixture itself purges only once per test.
        SetUp();
        now = 0;
        calls.clear();
        IdleAnimation idle;
        idle.start(c.delayStart, 4, recorder());
        runFor(12.5);
        EXPECT_EQ(calls, c.expected) << "delayStart " << c.delayStart;
    }
}

TEST_F(IdleAnimationTest, StopCancelsAndRestartFollowsItsOwnDelay) {
    IdleAnimation idle;
    idle.stop();  // never started: nothing happens
    idle.start(0, 4, recorder());
    runFor(5);
    idle.stop();
    EXPECT_FALSE(idle.running());
    runFor(10);
    EXPECT_EQ(calls, (std::vector<double>{0, 4}));

    calls.clear();
    idle.start(1, 4, recorder());
    runFor(2);
    // The time is now 17. The first schedule ran at 16 and would run again at 20, the same moment
    // as the new one, so a leftover would show as a doubled 20.
    idle.start(3, 4, recorder());  // replaces the pending calls of the first schedule
    runFor(8);
    EXPECT_EQ(calls, (std::vector<double>{16, 20, 24}));
}

TEST_F(IdleAnimationTest, DestroyingStopsTheSchedule) {
    {
        IdleAnimation idle;
        // Would run at 1, 2 and 3 if the destructor left the schedule in the juggler.
        idle.start(1, 1, recorder());
    }
    runFor(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pf::Juggler::main().numAnimations(), 0u);
}

}  // namespace
