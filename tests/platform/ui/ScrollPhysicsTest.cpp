#include "platform/runtime/Clock.h"
#include "platform/ui/ScrollPhysics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A drag along the pointer axis, one move per 1/60 s frame on the fake clock.
struct Gesture {
    explicit Gesture(pf::ScrollPhysics& p) : physics(p) {}
    pf::ScrollPhysics& physics;
    pf::FakeClock clock;
    void swipe(double from, double to, int frames) {
        physics.press(from, clock.getTimer());
        for (int i = 1; i <= frames; ++i) {
            clock.advance(16);
            physics.drag(from + (to - from) * i / frames, clock.getTimer());
        }
    }
    void release() { physics.release(clock.getTimer()); }
};

double runThrow(pf::ScrollPhysics& physics, int maxFrames = 10000) {
    double seconds = 0;
    for (int i = 0; i < maxFrames && physics.advance(1.0 / 60); ++i) seconds += 1.0 / 60;
    return seconds;
}

TEST(ScrollPhysics, AFastSwipeThrowsOnWithDecelerationAndEasing) {
    pf::ScrollPhysics physics;
    physics.decelerationRate = 0.996;
    physics.setBounds(0, 5000);
    Gesture g(physics);
    g.swipe(600, 300, 10);  // 300 points left in 160 ms: scrolls right
    EXPECT_NEAR(physics.position(), 300 - pf::ScrollPhysics::kMinimumDragDistance - 24, 30);
    const double released = physics.position();
    g.release();
    ASSERT_TRUE(physics.throwing());
    // v = 1.875 pt/ms: the throw covers (v - 0.02) / -ln(0.996) and lasts ln(0.02 / v) / ln(0.996) ms.
    const double v = 30.0 / 16.0;
    EXPECT_NEAR(physics.throwTarget() - released, (v - 0.02) / -std::log(0.996), 1.0);
    EXPECT_NEAR(physics.throwDuration(), std::log(0.02 / v) / std::log(0.996) / 1000, 0.01);

    // easeOutSine: more than half the way after half the time.
    const double half = physics.throwDuration() / 2;
    for (int i = 0; i < int(half * 60); ++i) physics.advance(1.0 / 60);
    EXPECT_GT(physics.position() - released, 0.6 * (physics.throwTarget() - released));
    runThrow(physics);
    EXPECT_NEAR(physics.position(), released + (v - 0.02) / -std::log(0.996), 1.0);
}

TEST(ScrollPhysics, ThrowsStopAtEdgesAtOnceOrNotAtAll) {
    pf::ScrollPhysics physics;
    physics.decelerationRate = 0.996;
    physics.setBounds(0, 400);
    Gesture g(physics);
    g.swipe(600, 200, 8);
    g.release();
    EXPECT_DOUBLE_EQ(physics.throwTarget(), 400);  // clamped to the end of the content
    physics.advance(0.1);
    physics.stop();
    const double stopped = physics.position();
    EXPECT_FALSE(physics.advance(1.0));
    EXPECT_EQ(physics.position(), stopped);

    // A finger that rests before letting go does not throw.
    physics.setPosition(100);
    g.swipe(300, 200, 5);
    g.clock.advance(300);
    g.release();
    EXPECT_FALSE(physics.throwing());

    // A small move is a tap: nothing scrolls.
    physics.setPosition(100);
    g.swipe(300, 297, 3);
    g.release();
    EXPECT_EQ(physics.position(), 100);
    EXPECT_FALSE(physics.throwing());
}

TEST(ScrollPhysics, DragsPastAnEdgeStretchAndSpringBack) {
    pf::ScrollPhysics physics;
    physics.setBounds(0, 1000);
    Gesture g(physics);
    g.swipe(100, 400, 10);  // pulls the start 300 points to the right
    EXPECT_LT(physics.position(), 0);
    EXPECT_GT(physics.position(), -300 * physics.elasticity - 1);
    g.release();
    EXPECT_DOUBLE_EQ(physics.throwTarget(), 0);
    EXPECT_NEAR(runThrow(physics), physics.elasticSnapDuration, 1.0 / 30);
    EXPECT_DOUBLE_EQ(physics.position(), 0);
}

TEST(ScrollPhysics, PagedThrowsMoveOnePageInThePageThrowDuration) {
    pf::ScrollPhysics physics;
    physics.snapToPages = true;
    physics.pageSize = 720;
    physics.setBounds(0, 720 * 3);
    Gesture g(physics);
    g.swipe(500, 400, 4);
    g.release();
    EXPECT_DOUBLE_EQ(physics.throwTarget(), 720);
    EXPECT_DOUBLE_EQ(physics.throwDuration(), 0.5);
    runThrow(physics);
    EXPECT_DOUBLE_EQ(physics.position(), 720);
}

}  // namespace
