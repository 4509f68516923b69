/*
 * Checks the scale and wiggle animations and the store of remembered positions. Animations run on
 * the main Juggler, a clock shared by the whole process, so the fixture purges it before and after
 * each test and advances it by hand in frames of 1/60 s.
 */
#include "engine/utils/Animator.h"
#include "engine/utils/SavedXY.h"

#include "platform/anim/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/support/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { pf::Juggler::main().purge(); }
    void TearDown() override { pf::Juggler::main().purge(); }
    void runFor(double seconds) {
        // Rounding guards against a product such as 17.999, which a plain cast would cut to one
        // frame too few.
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) pf::Juggler::main().advanceTime(1.0 / 60);
    }
    Animator animator;
};

TEST_F(AnimatorTest, ScalePulsesUpAndBack) {
    auto o = std::make_shared<pf::Sprite>();
    Animator::scale(o, 1.5, 0.6);
    runFor(0.3);
    EXPECT_NEAR(o->scaleX(), 1.5, 1e-6);
    EXPECT_NEAR(o->scaleY(), 1.5, 1e-6);
    // 0.3 s is 18 frames, the peak of the 0.6 s pulse. Another 0.32 s rounds to 19 frames, 37 in
    // all or about 0.617 s, so the animation has surely ended and left the juggler.
    runFor(0.32);
    EXPECT_NEAR(o->scaleX(), 1.0, 1e-6);
    EXPECT_EQ(pf::Juggler::main().numAnimations(), 0u);
}

TEST_F(AnimatorTest, WiggleTurnsEitherWayAsOftenAndSettlesAtZero) {
    pf::Random::seed(7);
    int negative = 0, positive = 0;
    for (int i = 0; i < 400; ++i) {
        auto o = std::make_shared<pf::Sprite>();
        Animator::wiggle(o);
        // A short first step leaves the object turned to its starting side, before the wiggle
        // swings back.
        pf::Juggler::main().advanceTime(0.01);
        (o->rotation() < 0 ? negative : positive)++;
        runFor(0.5);
        EXPECT_NEAR(o->rotation(), 0.0, 1e-9);
    }
    // For 400 even choices the standard deviation is 10, so 40 is a wide margin; the fixed seed
    // keeps the result repeatable.
    EXPECT_NEAR(negative, 200, 40);
    EXPECT_EQ(negative + positive, 400);
}

TEST(SavedXY, RemembersPositionsByObjectAndRefusesUnknownOnes) {
    pf::Sprite eye, other;
    eye.setX(12.5);
    eye.setY(0);
    SavedXY::storeX(eye);
    SavedXY::storeY(eye);
    eye.setX(99);
    EXPECT_EQ(SavedXY::getX(eye), 12.5);
    EXPECT_EQ(SavedXY::getY(eye), 0) << "a stored 0 counts as stored";
    try {
        SavedXY::getX(other);
        ADD_FAILURE() << "no position was stored";
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(text.rfind("Object's ", 0), 0u);
        EXPECT_NE(text.find(" position X has not been stored!"), std::string::npos);
    }
    EXPECT_THROW(SavedXY::getY(other), std::runtime_error);
}

}  // namespace
