/*
 * These tests drive the static popup manager on a headless stage and check which objects are on
 * display, in what layer order, and where their entry and exit animations take them. A popped
 * object gets a record in the shown list and becomes a child of the manager, while a queued one
 * waits in a second list until the stack clears. Closing drops the record at once, but the object
 * stays a child until its exit has run, so records and children are checked separately. The
 * manager's state is static, so the fixture resets it after each test. Time moves only when a test
 * advances the stage or the main juggler.
 */
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/Popup.h"
#include "engine/view/common/PopupManager.h"

#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/support/Log.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStage.h"
#include "support/SignalWatcher.h"

#include <gtest/gtest.h>

namespace {

// A popup that counts its arrivals and close requests.
class CountingPopup : public Popup {
public:
    // The pop scale is assigned in the body, after the Popup constructor has run, so it has to be
    // in place by the time the popup is handed to the manager.
    explicit CountingPopup(double scale = 1, const std::string& title = "") : Popup({.title = title}) {
        popScaleAmount = scale;
    }
    void initPopup() override {
        Popup::initPopup();
        ++arrivals;
    }
    // Counting before the base call records the request even when the popup then refuses to close.
    void onClose() override {
        ++closeRequests;
        Popup::onClose();
    }
    int arrivals = 0;
    int closeRequests = 0;
};

// The wait overlay's shape: a plain sprite that carries a pop scale.
class Overlay : public pf::Sprite, public PopScale {
public:
    Overlay() {
        popScaleAmount = 2;
        addChild(std::make_shared<pf::Quad>(80, 64));
    }
};

// The headless stage is a member, so it exists before SetUp builds the manager, whose constructor
// throws without a running display list. Being declared first, it is also destroyed after the
// test's pointer to the manager.
struct PopupManagerTest : ::testing::Test {
    void SetUp() override {
        pf::setLogQuiet(true);
        manager = std::make_shared<PopupManager>();
        hs.stage().addChild(manager);
    }
    void TearDown() override {
        PopupManager::resetForTests();
        // A test may already have dropped the manager itself, hence the null check.
        if (manager) manager->removeFromParent();
        pf::setLogQuiet(false);
    }
    int indexOf(const std::shared_ptr<pf::DisplayObject>& o) const { return manager->getChildIndex(o); }
    bool onDisplay(const std::shared_ptr<pf::DisplayObject>& o) const { return o->parent() == manager.get(); }
    // The highest child index is the frontmost layer, so expectations written as top() - 1 or
    // top() - 2 count layers downwards from the front.
    int top() const { return manager->numChildren() - 1; }

    HeadlessStage hs;
    std::shared_ptr<PopupManager> manager;
};

// This uses plain TEST rather than the fixture, because the fixture's stage would start the
// display list and the constructor would then succeed.
TEST(PopupManagerWithoutDisplay, RefusesToBeBuiltBeforeTheDisplayListRuns) {
    EXPECT_THROW(PopupManager(), std::runtime_error);
}

TEST_F(PopupManagerTest, EntryCodesStartFromTheirOwnStateAndEndCentredAtThePopScale) {
    struct Case {
        int code;
        double startScale;
        double startAlpha;
        double startY;  // NAN: the centre
    };
    // This is the 380-high default window at pop scale 2, so 760. Code 4 starts at y -760, above
    // the stage, and codes 5 and 9 start at 1280 + 760 = 2040, below it.
    const double h = 380 * 2;
    const Case cases[] = {
        {0, 2, 1, 640}, {1, 0.1, 0, 640}, {3, 0.1, 1, 640}, {4, 2, 1, -h}, {5, 2, 1, 1280 + h},
        {7, 2, 0, 640}, {9, 2, 1, 1280 + h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto p = std::make_shared<CountingPopup>(2);
        // The start state is checked before any time passes, so pop itself must place the object
        // at the first frame of its entry.
        PopupManager::pop(p, c.code);
        EXPECT_EQ(p->arrivals, 1);
        EXPECT_DOUBLE_EQ(p->scaleX(), c.startScale);
        EXPECT_DOUBLE_EQ(p->alpha(), c.startAlpha);
        EXPECT_NEAR(p->y(), c.startY, 1e-6);
        hs.advance(2.0);
        EXPECT_NEAR(p->scaleX(), 2, 1e-6);
        EXPECT_NEAR(p->alpha(), 1, 1e-6);
        EXPECT_NEAR(p->x(), 360, 1e-6);
        EXPECT_NEAR(p->y(), 640, 1e-6);
        // With true as the last argument the object goes without playing an exit, so the next case
        // begins with nothing shown.
        PopupManager::remove(p, false, true);
    }
    // An unknown code only centres the object.
    auto p = std::make_shared<CountingPopup>(2);
    // A half alpha and the untouched scale of 1 show that this path changes neither of them,
    // although the pop scale is 2.
    p->setAlpha(0.5);
    PopupManager::pop(p, 12);
    EXPECT_DOUBLE_EQ(p->scaleX(), 1);
    EXPECT_DOUBLE_EQ(p->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(p->x(), 360);
}

TEST_F(PopupManagerTest, ExitCodesLeaveTheirWayAndTakeTheObjectOff) {
    struct Case {
        int code;
        double seconds;
        double endScale;
        double endAlpha;
        double endX;
        double endY;
    };
    // The scaled window is 380 * 2.3 = 874 high. Code 2 therefore ends at y -874 and code 3 at
    // 1280 + 874 = 2154, while codes 1 and 4 move one stage width of 720 sideways from 360, to
    // -360 and 1080.
    const double h = 380 * 2.3;
    const Case cases[] = {{0, 0.25, 0.01, 1, 360, 640},   {1, 0.35, 1, 1, -360, 640},    {2, 0.45, 1, 1, 360, -h},
                          {3, 0.45, 1, 1, 360, 1280 + h}, {4, 0.35, 1, 1, 1080, 640},    {5, 0.25, 2.3, 0, 360, 640},
                          {6, 0.25, 2.3, 1, 360, 640},    {9, 0.25, 0.01, 1, 360, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto p = std::make_shared<CountingPopup>(2.3);
        // Entry code 0 starts in its final state, so the exit can begin at once from the centre
        // and at full scale. The last argument stores the exit code that remove later plays.
        PopupManager::pop(p, 0, false, true, false, c.code);
        PopupManager::remove(p);
        EXPECT_EQ(indexOf(p), top());
        // Just short of its end the exit has taken the window where it goes, still on the display.
        pf::Juggler::main().advanceTime(c.seconds - 1e-4);
        ASSERT_TRUE(onDisplay(p));
        // With 0.1 ms left a fast move is not quite finished, and codes 2 and 3 travel 1514 units
        // in 0.45 s. That is why positions get a tolerance of 3 while scale and alpha get 0.01.
        EXPECT_NEAR(p->scaleX(), c.endScale, 0.01);
        EXPECT_NEAR(p->alpha(), c.endAlpha, 0.01);
        EXPECT_NEAR(p->x(), c.endX, 3.0);
        EXPECT_NEAR(p->y(), c.endY, 3.0);
        pf::Juggler::main().advanceTime(0.01);
        EXPECT_FALSE(onDisplay(p));
        EXPECT_FALSE(PopupManager::isPopupShown());
    }
}

TEST_F(PopupManagerTest, LevelUpQueuedWhilePuzzleCompleteClosesComesInAboveItsExit) {
    auto complete = std::make_shared<CountingPopup>();
    auto levelUp = std::make_shared<CountingPopup>();
    PopupManager::pop(complete, 3, false, true, false, 3);
    hs.advance(0.5);
    // Something is already shown, so the queued popup only gets a waiting record. It is not added
    // to the display, and initPopup does not run until it is brought in.
    PopupManager::queue(levelUp, 4, false, true, 3);
    EXPECT_FALSE(onDisplay(levelUp));
    EXPECT_EQ(levelUp->arrivals, 0);

    // Closing brings the waiting popup in within the same call, not after the exit. The leaving
    // window ends up between the click blocker and the newcomer.
    complete->onClose();
    EXPECT_EQ(levelUp->arrivals, 1);
    ASSERT_TRUE(onDisplay(levelUp));
    EXPECT_EQ(indexOf(levelUp), top());
    EXPECT_EQ(indexOf(complete), top() - 1);
    EXPECT_EQ(indexOf(PopupManager::bgClickBlocker), top() - 2);
    // The closing popup has already lost its record, though its sprite is still on display for the
    // exit.
    ASSERT_EQ(PopupManager::popups.size(), 1u);
    EXPECT_EQ(PopupManager::popups[0]->displayObject, levelUp);
    // Exit code 3 lasts 0.45 s, so 0.6 s is enough for the old window to be taken off.
    hs.advance(0.6);
    EXPECT_FALSE(onDisplay(complete));
    EXPECT_TRUE(onDisplay(levelUp));
}

// With darkening on, the layers from the back are click blocker, dark quad, popup. On closing, the
// blocker goes at once while the quad fades out under the leaving window.
TEST_F(PopupManagerTest, ClosingTheOnlyPopupFadesTheDarkeningAndEmptiesTheQueue) {
    auto p = std::make_shared<CountingPopup>();
    SignalWatcher empty(PopupManager::s_queueEmpty);
    PopupManager::pop(p, 1, true);
    hs.advance(0.3);
    EXPECT_NEAR(PopupManager::darkenQuad->alpha(), 0.35, 1e-6);
    EXPECT_EQ(indexOf(PopupManager::darkenQuad), top() - 1);
    EXPECT_EQ(indexOf(PopupManager::bgClickBlocker), top() - 2);

    PopupManager::remove(p);
    // The signal fires as soon as nothing is shown or waiting, without waiting for the exit to
    // finish.
    EXPECT_EQ(empty.count(), 1u);
    EXPECT_FALSE(onDisplay(PopupManager::bgClickBlocker));
    EXPECT_EQ(indexOf(p), top());
    hs.advance(0.1);
    EXPECT_GT(PopupManager::darkenQuad->alpha(), 0.05);
    EXPECT_LT(PopupManager::darkenQuad->alpha(), 0.35);
    hs.advance(0.3);
    EXPECT_FALSE(onDisplay(PopupManager::darkenQuad));
}

TEST_F(PopupManagerTest, ClosingTheTopOfTwoMovesBlockerAndDarkeningUnderTheOther) {
    auto lower = std::make_shared<CountingPopup>();
    auto upper = std::make_shared<CountingPopup>();
    SignalWatcher empty(PopupManager::s_queueEmpty);
    PopupManager::pop(lower, 0, true);
    PopupManager::pop(upper, 0, true);
    hs.advance(0.3);
    EXPECT_EQ(indexOf(PopupManager::darkenQuad), indexOf(upper) - 1);

    PopupManager::remove(upper);
    // One popup is still shown, so the stack does not count as empty.
    EXPECT_FALSE(empty.fired());
    EXPECT_EQ(indexOf(PopupManager::darkenQuad), indexOf(lower) - 1);
    EXPECT_EQ(indexOf(PopupManager::bgClickBlocker), indexOf(lower) - 2);
    // The darkening passes to the lower popup at full strength. Checking each step would catch a
    // fade that dips and recovers, which a single check at the end would miss.
    for (int i = 0; i < 10; ++i) {
        hs.step();
        EXPECT_NEAR(PopupManager::darkenQuad->alpha(), 0.35, 1e-6);
    }
}

TEST_F(PopupManagerTest, PopShowsAtOnceWhileOthersWaitAndPushToBackGoesUnder) {
    auto first = std::make_shared<CountingPopup>();
    auto waiting = std::make_shared<CountingPopup>();
    auto popped = std::make_shared<CountingPopup>();
    auto under = std::make_shared<CountingPopup>();
    PopupManager::pop(first, 0, false, false);
    PopupManager::queue(waiting);
    PopupManager::pop(popped);
    // The fifth argument puts the object behind those already shown. Though it is the latest to
    // arrive, the blocker stays directly under the front popup.
    PopupManager::pop(under, 0, false, true, true);
    EXPECT_FALSE(onDisplay(waiting));
    EXPECT_EQ(indexOf(popped), top());
    EXPECT_EQ(indexOf(PopupManager::bgClickBlocker), top() - 1);
    EXPECT_LT(indexOf(under), indexOf(first));
    EXPECT_EQ(PopupManager::popupQueue.size(), 1u);
}

TEST_F(PopupManagerTest, ATapBesideAModalPopupClosesItUnlessClosingIsOff) {
    auto p = std::make_shared<CountingPopup>();
    PopupManager::pop(p);
    hs.advance(0.1);
    p->set_allowClose(false);
    // The window is 600 by 380 around (360, 640), so it covers x 60 to 660 and y 450 to 830, and a
    // tap at (30, 30) falls outside it. The request still reaches onClose, which is why it is
    // counted although the popup stays.
    hs.tap(30, 30);
    EXPECT_EQ(p->closeRequests, 1);
    EXPECT_TRUE(PopupManager::containsPopup(p.get()));

    // Allowing it again pops the close button in.
    p->set_allowClose(true);
    EXPECT_DOUBLE_EQ(p->btn_x->scaleX(), 0.2);
    hs.advance(0.5);
    EXPECT_NEAR(p->btn_x->scaleX(), 1, 1e-6);
    hs.tap(30, 30);
    EXPECT_FALSE(PopupManager::isPopupShown());
}

TEST_F(PopupManagerTest, TheWaitOverlayIsShownOnceAtItsScaleAndOnlyItsOwnerTakesItOff) {
    auto overlay = std::make_shared<Overlay>();
    PopupManager::pop(overlay, 0, true);
    // Popping an object that is already shown must not add a second record, or a single remove
    // would leave one behind.
    PopupManager::pop(overlay, 0, true);
    EXPECT_EQ(PopupManager::popups.size(), 1u);
    EXPECT_DOUBLE_EQ(overlay->scaleX(), 2);
    // The overlay is no Popup and has no onClose to call, so a tap beside it leaves it up.
    hs.tap(30, 30);
    EXPECT_TRUE(PopupManager::isPopupShown());

    PopupManager::remove(overlay, false, true);
    EXPECT_FALSE(PopupManager::isPopupShown());
    EXPECT_FALSE(onDisplay(overlay));
    // Hidden while not shown: nothing to take off, the queue is only checked again.
    SignalWatcher empty(PopupManager::s_queueEmpty);
    PopupManager::remove(overlay, false, true);
    EXPECT_EQ(empty.count(), 1u);
}

TEST_F(PopupManagerTest, PoppingAPopupDuringItsExitBringsItBackAsANewArrival) {
    auto p = std::make_shared<CountingPopup>();
    PopupManager::pop(p, 1);
    hs.advance(0.5);
    PopupManager::remove(p);
    hs.advance(0.1);
    // The first exit is still running here. It has to be cancelled, or its end would take the
    // returned popup off during the following second.
    PopupManager::pop(p, 1);
    EXPECT_EQ(p->arrivals, 2);
    EXPECT_DOUBLE_EQ(p->scaleX(), 0.1);
    hs.advance(1.0);
    EXPECT_TRUE(onDisplay(p));
    EXPECT_TRUE(PopupManager::containsPopup(p.get()));
    EXPECT_NEAR(p->scaleX(), 1, 1e-6);

    // The same through the queue: a waiting record brought in while its exit runs.
    auto other = std::make_shared<CountingPopup>();
    // The clock does not move through these four calls, so the popup's exit is still under way
    // when closing the other one brings it back from the queue.
    PopupManager::remove(p);
    PopupManager::pop(other);
    PopupManager::queue(p);
    PopupManager::remove(other);
    EXPECT_EQ(p->arrivals, 3);
    hs.advance(1.0);
    EXPECT_TRUE(onDisplay(p));
}

TEST_F(PopupManagerTest, RemovingDuringTheEntryStartsTheExitFromWhereItIs) {
    auto p = std::make_shared<CountingPopup>();
    PopupManager::pop(p, 3);
    hs.advance(0.1);
    const double midway = p->scaleX();
    EXPECT_GT(midway, 0.1);
    EXPECT_LT(midway, 1.0);
    PopupManager::remove(p);
    hs.step();
    // One frame may still change the scale slightly, but a jump to the full scale of 1 before
    // shrinking would break this limit.
    EXPECT_LT(p->scaleX(), midway + 0.05);
    hs.advance(0.3);
    EXPECT_FALSE(onDisplay(p));
}

TEST_F(PopupManagerTest, QueueManagementKeepsOrder) {
    auto shown = std::make_shared<CountingPopup>();
    auto a = std::make_shared<CountingPopup>();
    auto b = std::make_shared<CountingPopup>();
    auto c = std::make_shared<Overlay>();
    PopupManager::pop(shown);
    PopupManager::queue(a);
    // The last argument puts b ahead of a. Queueing a a second time changes nothing, so the order
    // is b, a, c with three records.
    PopupManager::queue(b, 0, false, true, 0, true);
    PopupManager::queue(c);
    PopupManager::queue(a);
    ASSERT_EQ(PopupManager::popupQueue.size(), 3u);
    EXPECT_EQ(PopupManager::popupQueue[0]->displayObject, b);

    // The type match includes derived classes: both CountingPopups go, and only the Overlay, which
    // is not a Popup, remains.
    PopupManager::removePopupTypeFromQueue<Popup>();
    ASSERT_EQ(PopupManager::popupQueue.size(), 1u);
    // pushQueue sets the waiting records aside and popQueue brings them back, so the count goes
    // from 1 to 0 and back to 1.
    PopupManager::pushQueue();
    EXPECT_TRUE(PopupManager::popupQueue.empty());
    PopupManager::popQueue(false);
    EXPECT_EQ(PopupManager::popupQueue.size(), 1u);
    PopupManager::updateExitAnim(shown.get(), 5);
    EXPECT_EQ(PopupManager::popups[0]->exitAnim, 5);
    // Closing from outside also goes through the popup's own onClose, and the remaining queued
    // object then takes its place.
    PopupManager::closeTopPopup();
    EXPECT_EQ(shown->closeRequests, 1);
    EXPECT_EQ(PopupManager::popups[0]->displayObject, c);
}

TEST_F(PopupManagerTest, TakingTheManagerDownReleasesItsRecordsAndLayers) {
    auto p = std::make_shared<CountingPopup>();
    PopupManager::pop(p, 0, true);
    PopupManager::queue(std::make_shared<CountingPopup>());
    manager->removeFromParent();
    // Purging the juggler drops running tweens, which could otherwise keep animated objects
    // referenced after the manager is gone.
    pf::Juggler::main().purge();
    manager.reset();
    EXPECT_FALSE(PopupManager::isPopupShown());
    EXPECT_TRUE(PopupManager::popupQueue.empty());
    EXPECT_FALSE(PopupManager::bgClickBlocker);
    EXPECT_EQ(PopupManager::popupContainer, nullptr);
    // Without a manager a popup cannot be shown; it is logged and kept off the display.
    PopupManager::pop(p);
    EXPECT_FALSE(p->parent());
    EXPECT_FALSE(PopupManager::isPopupShown());
}

TEST_F(PopupManagerTest, WindowTitleCloseButtonAndPlacement) {
    CountingPopup titled(1, "Confirm");
    // The title field exists only if the popup was built with a title. Clearing the title later
    // keeps the field with empty text, and setting one on a popup built without it does nothing.
    ASSERT_TRUE(titled.titleText);
    EXPECT_EQ(titled.titleText->text(), "CONFIRM");
    titled.set_title("");
    EXPECT_EQ(titled.titleText->text(), "");
    CountingPopup plain;
    plain.set_title("ignored");
    EXPECT_FALSE(plain.titleText);
    EXPECT_DOUBLE_EQ(plain.btn_x->x(), 600 - 24);
    EXPECT_DOUBLE_EQ(plain.btn_x->y(), 24);
    // The button's click signal points at the popup's own close signal, so a click on the button
    // arrives as a close request without a handler in between.
    EXPECT_EQ(plain.btn_x->s_click, &plain.s_close);
    EXPECT_EQ(plain.popupCenterX, 300);
    // Subtracting the pivot makes this hold wherever the pivot lies: the middle of the 600 by 380
    // window, local (300, 190), must land on the stage centre.
    EXPECT_NEAR(plain.x() + 300 - plain.pivotX(), 360, 1.0);
    EXPECT_NEAR(plain.y() + 190 - plain.pivotY(), 640, 1.0);

    // Width -1 keeps the background's own width and places the close button from it.
    Popup natural({.width = -1, .height = 200});
    const double w = natural.background->width();
    EXPECT_DOUBLE_EQ(natural.btn_x->x(), std::trunc(w - 24));
    EXPECT_DOUBLE_EQ(natural.background->height(), 200);
}

}  // namespace
