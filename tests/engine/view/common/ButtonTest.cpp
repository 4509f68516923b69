/*
 * Checks how buttons turn pointer input into clicks and scale animations. A plain button shrinks
 * on a press and clicks when that animation ends, a quick one clicks at the press itself, and one
 * set to click on release first checks movement and holding time. HeadlessStage supplies the
 * stage, the clock and the pointer, so a test decides exactly how much time passes between steps.
 * SignalWatcher counts what a button raises, and a minimum time between clicks filters the result.
 */
#include "engine/view/common/FSButton.h"
#include "engine/view/common/ImageButton.h"

#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/Texture.h"
#include "platform/support/Log.h"
#include "support/HeadlessStage.h"
#include "support/SignalWatcher.h"

#include <gtest/gtest.h>

namespace {

// A stage for 100 by 60 buttons, its clock already past the first debounce window (the last-click
// time starts at 0).
struct ButtonTest : ::testing::Test {
    void SetUp() override { hs.advance(1.0); }

    // Arguments after quick are passed on to the button's constructor. By default the pivot is the
    // middle of the 100 by 60 texture, so x and y name the centre of the button.
    template <class B = ImageButton, class... Extra>
    std::shared_ptr<B> addButton(double x, double y, Signal0* signal = nullptr, bool quick = false, Extra... extra) {
        auto b = std::make_shared<B>(x, y, pf::Texture::fromColor(100, 60, 0x3366cc), signal, quick, extra...);
        hs.stage().addChild(b);
        return b;
    }
    HeadlessStage hs;
};

TEST_F(ButtonTest, PressClicksWhenThePressAnimationEndsWhereverTheReleaseIs) {
    auto b = addButton(200, 300);
    EXPECT_DOUBLE_EQ(b->pivotX(), 50);
    EXPECT_DOUBLE_EQ(b->pivotY(), 30);
    SignalWatcher clicks(*b->s_click);

    hs.press(200, 300);
    hs.advance(0.1);
    // The press animation is still running after 0.1 seconds; the click comes at its end, within
    // the next 0.1. It belongs to the press, so moving away and releasing elsewhere does not
    // cancel it.
    EXPECT_FALSE(clicks.fired());
    EXPECT_LT(b->scaleX(), 1.0);
    hs.move(600, 900);
    hs.release(600, 900);
    hs.advance(0.1);
    EXPECT_EQ(clicks.count(), 1u);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1.0);
    EXPECT_TRUE(b->get_toggled());

    // A press beside the button does nothing.
    hs.advance(0.5);
    // The button covers x from 150 to 250, so 400 misses it.
    hs.tap(400, 300);
    hs.advance(0.3);
    EXPECT_EQ(clicks.count(), 1u);
}

TEST_F(ButtonTest, ClicksCloserThanTheMinimumAreSwallowedWhole) {
    auto b = addButton(200, 300);
    b->clickSoundName = "sfx_click";  // not loaded: the player says so and stays silent
    pf::setLogQuiet(true);
    SignalWatcher clicks(*b->s_click);
    struct Step {
        int64_t at;
        bool accepted;
    };
    // 299 ms after an accepted click is too soon, 300 ms is enough; a swallowed click does not move
    // the window.
    const Step steps[] = {{20'000, true}, {20'299, false}, {20'300, true}, {20'450, false}, {20'600, true}};
    bool toggled = false;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The clock is set directly and the click dispatched without a press, so only the time
        // filter decides. The step at 20,600 passes because it is 300 ms after the accepted click
        // at 20,300; the swallowed one at 20,450 does not count.
        hs.clock().set(s.at);
        const size_t before = clicks.count();
        b->dispatchClickEvent();
        EXPECT_EQ(clicks.count() - before, s.accepted ? 1u : 0u);
        if (s.accepted) toggled = !toggled;
        EXPECT_EQ(b->get_toggled(), toggled);
    }
    // With a minimum of 0 two clicks in the same millisecond both pass, which brings the three
    // accepted above to five.
    b->minTimeBetweenClicks = 0;
    b->dispatchClickEvent();
    b->dispatchClickEvent();
    EXPECT_EQ(clicks.count(), 5u);
    pf::setLogQuiet(false);
}

TEST_F(ButtonTest, ASecondPressDuringThePressAnimationIsIgnored) {
    auto b = addButton(200, 300);
    SignalWatcher clicks(*b->s_click);
    hs.tap(200, 300);
    hs.tap(200, 300);
    hs.advance(1.0);
    EXPECT_EQ(clicks.count(), 1u);
}

TEST_F(ButtonTest, AButtonWithAnIdRaisesOnlyTheIdSignal) {
    auto b = addButton(200, 300);
    // Setting an id redirects the click: s_clickId carries the id and s_click stays silent.
    b->id = 3;
    SignalWatcher clicks(*b->s_click);
    SignalWatcher idClicks(b->s_clickId);
    hs.tap(200, 300);
    hs.advance(0.3);
    EXPECT_FALSE(clicks.fired());
    ASSERT_EQ(idClicks.count(), 1u);
    EXPECT_EQ(idClicks.lastValue(), 3);
}

TEST_F(ButtonTest, ASharedSignalOutlivesADisposedButton) {
    Signal0 shared;
    auto a = addButton(200, 300, &shared);
    auto b = addButton(500, 300, &shared);
    SignalWatcher clicks(shared);
    hs.tap(200, 300);
    hs.advance(0.3);
    // Disposing drops the button's own pointer to the signal but leaves the signal working for the
    // other button. Dispatching on the disposed button adds nothing, so the total is one click
    // from each.
    a->dispose();
    a->dispatchClickEvent();
    EXPECT_EQ(a->s_click, nullptr);
    hs.tap(500, 300);
    hs.advance(0.3);
    EXPECT_EQ(clicks.count(), 2u);
}

TEST_F(ButtonTest, DisablingDimsAndBlocksAndEnablingRestoresFullAlpha) {
    auto b = addButton(200, 300);
    SignalWatcher clicks(*b->s_click);
    b->setAlpha(0.7);
    // Disabling sets alpha to 0.5 whatever it was, and enabling sets it to 1.0, so the earlier 0.7
    // is lost. Enabling a button that is already enabled changes nothing, which is why the second
    // 0.7 survives.
    b->set_enabled(false);
    EXPECT_DOUBLE_EQ(b->alpha(), 0.5);
    EXPECT_FALSE(b->enableOverScale);
    hs.tap(200, 300);
    hs.advance(0.3);
    EXPECT_FALSE(clicks.fired());
    b->set_enabled(true);
    EXPECT_DOUBLE_EQ(b->alpha(), 1.0);
    EXPECT_TRUE(b->enableOverScale);
    b->setAlpha(0.7);
    b->set_enabled(true);
    EXPECT_DOUBLE_EQ(b->alpha(), 0.7);
}

TEST_F(ButtonTest, ScaleTweensByCallersMoveTheRestScaleButPressAnimationsDoNot) {
    auto b = addButton(200, 300);
    b->setScale(0.2);
    // Written through the display-object type, as any layout helper or tween of it would.
    std::shared_ptr<pf::DisplayObject> asObject = b;
    // The rest scale, kept in orgScaleX and orgScaleY, is what a press returns to. It must follow
    // this tween although the write goes through the base type; otherwise the next press would
    // snap the button back to 0.2.
    pf::Juggler::main().tween(asObject, 0.4)->scaleTo(1.5);
    hs.advance(0.5);
    EXPECT_DOUBLE_EQ(b->orgScaleX, 1.5);
    EXPECT_DOUBLE_EQ(b->orgScaleY, 1.5);

    // A scale set while the press animation runs is not kept: the press returns to 1.5.
    hs.press(200, 300);
    hs.step(2);
    b->setScaleX(3.0);
    EXPECT_DOUBLE_EQ(b->orgScaleX, 1.5);
    hs.release(200, 300);
    hs.advance(0.3);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1.5);
}

TEST_F(ButtonTest, MirroredButtonsShrinkInMagnitudeAndNegativeAmountsGrow) {
    struct Case {
        double rest;
        double amount;
        double pressed;
    };
    // The amount is taken off the magnitude and the sign is kept: -1.0 with 0.2 gives -0.8. A
    // negative amount therefore enlarges the button, 1.0 with -0.2 giving 1.2.
    const Case cases[] = {{1.0, 0.2, 0.8}, {-1.0, 0.2, -0.8}, {1.0, -0.2, 1.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        SCOPED_TRACE(c.amount);
        auto b = addButton(200, 300);
        b->setScaleX(c.rest);
        b->clickScaleAmount = c.amount;
        hs.press(200, 300);
        hs.advance(0.05);
        EXPECT_NEAR(b->scaleX(), c.pressed, 0.02);
        hs.release(200, 300);
        hs.advance(0.3);
        EXPECT_DOUBLE_EQ(b->scaleX(), c.rest);
        // Each case puts its button at the same point, so the old one has to leave the stage
        // first.
        b->removeFromParent();
    }
}

TEST_F(ButtonTest, QuickButtonsClickAtThePressAndAlwaysComeBackToRest) {
    auto b = addButton(200, 300, nullptr, true);
    SignalWatcher clicks(*b->s_click);
    hs.press(200, 300);
    EXPECT_EQ(clicks.count(), 1u);
    hs.release(200, 300);
    // Presses as fast as frames allow: each restarts the press animation, the clicks within
    // 300 ms are swallowed, and the button ends at its rest scale.
    for (int i = 0; i < 6; ++i) {
        hs.press(200, 300);
        hs.release(200, 300);
    }
    hs.advance(0.5);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(b->orgScaleX, 1.0);
    EXPECT_EQ(clicks.count(), 1u);
}

TEST_F(ButtonTest, FullScreenButtonClicksAtThePressWithoutShrinking) {
    auto b = std::make_shared<FSButton>(200, 300, pf::Texture::fromColor(100, 60, 0xffffff));
    hs.stage().addChild(b);
    SignalWatcher clicks(*b->s_click);
    hs.press(200, 300);
    EXPECT_EQ(clicks.count(), 1u);
    // A button with the press animation would be visibly smaller at this moment, as the 0.05
    // second check in the mirrored test shows.
    hs.advance(0.05);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1.0);
}

TEST_F(ButtonTest, ATabKeepsThePivotItsCreatorSet) {
    // The final true marks the tab. Its pivot stays at 0 instead of moving to the middle of the
    // texture.
    auto b = std::make_shared<ImageButton>(200, 300, pf::Texture::fromColor(100, 60, 0xffffff), nullptr, false, true,
                                           nullptr, false, 0, 0, true);
    hs.stage().addChild(b);
    EXPECT_DOUBLE_EQ(b->pivotX(), 0);
    EXPECT_DOUBLE_EQ(b->baseImg->width(), 100);
}

}  // namespace

namespace {

TEST_F(ButtonTest, HoverGrowsTheButtonAndLeavingReturnsItToRest) {
    auto b = addButton(200, 300);
    b->id = 2;
    SignalWatcher rollIn(b->s_rollIn);
    SignalWatcher rollOut(b->s_rollOut);
    SignalWatcher rollInId(b->s_rollInId);
    hs.move(200, 300);
    hs.advance(0.2);
    // Unlike a click, rolling in raises both the plain signal and the one with the id. The hover
    // scale of 1.08 is not taken over as the rest scale, so leaving the button can return it to
    // 1.0.
    EXPECT_EQ(rollIn.count(), 1u);
    EXPECT_EQ(rollInId.count(), 1u);
    EXPECT_NEAR(b->scaleX(), 1.08, 1e-6);
    EXPECT_DOUBLE_EQ(b->orgScaleX, 1.0);
    hs.move(600, 900);
    hs.advance(0.2);
    EXPECT_EQ(rollOut.count(), 1u);
    EXPECT_NEAR(b->scaleX(), 1.0, 1e-6);
}

TEST_F(ButtonTest, ReleaseToClickNeedsAStillAndShortPress) {
    struct Case {
        const char* name;
        double moveBy;
        double holdSeconds;
        bool clicks;
    };
    const Case cases[] = {{"tap", 0, 0.1, true},
                          {"moved beyond the tolerance", 10, 0.1, false},
                          {"moved within the tolerance", 4, 0.1, true},
                          {"held past the time limit", 0, 1.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the button, which holds a pointer to it, so that it is destroyed after
        // the button.
        Signal0 up;
        auto b = std::make_shared<ImageButton>(200, 300, pf::Texture::fromColor(100, 60, 0xffffff), nullptr, false,
                                               true, &up, true);
        hs.stage().addChild(b);
        SignalWatcher clickUps(up);
        SignalWatcher clicks(*b->s_click);
        hs.press(200, 300);
        if (c.moveBy != 0) hs.move(200 + c.moveBy, 300);
        hs.advance(c.holdSeconds);
        hs.release(200 + c.moveBy, 300);
        hs.advance(0.3);
        // Only a short press that stays nearly still raises the release signal. The ordinary
        // click, the toggle and the final scale are unaffected in every case, including the
        // accepted ones.
        EXPECT_EQ(clickUps.count(), c.clicks ? 1u : 0u);
        EXPECT_FALSE(clicks.fired());
        EXPECT_FALSE(b->get_toggled());
        EXPECT_DOUBLE_EQ(b->scaleX(), 1.0);
        b->removeFromParent();
        // The button is off the stage but still exists here, so whatever it has left to animate
        // can run out before the signal goes away.
        hs.advance(0.5);
    }
}

}  // namespace
