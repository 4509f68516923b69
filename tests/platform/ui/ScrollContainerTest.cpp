#include "HeadlessStage.h"

#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/ui/ScrollContainer.h"

#include <gtest/gtest.h>

namespace {

// A 720 by 200 view at y 1000 onto ten 190-point cells 200 apart: 1990 points of content, 1270 of
// scrolling.
struct Strip {
    explicit Strip(HeadlessStage& hs) {
        view = hs.stage().addChild(std::make_shared<pf::ScrollContainer>());
        view->setSize(720, 200);
        view->setY(1000);
        view->setDecelerationRate(0.996);
        view->setThrowEase("easeOutSine");
        for (int i = 0; i < 10; ++i) {
            auto cell = view->addChild(std::make_shared<pf::Quad>(190, 190, i % 2 ? 0xff0000 : 0x00ff00));
            cell->setX(i * 200);
        }
        view->addEventListener(pf::ScrollContainer::SCROLL, [this](pf::Event&) { ++scrolls; });
        view->addEventListener(pf::ScrollContainer::SCROLL_COMPLETE, [this](pf::Event&) { ++completes; });
    }
    std::shared_ptr<pf::ScrollContainer> view;
    int scrolls = 0, completes = 0;
};

TEST(ScrollContainer, ASwipeThrowsTheContentOnTheFakeClockAndStopsAtOnce) {
    HeadlessStage hs;
    Strip strip(hs);
    EXPECT_EQ(strip.view->numChildren(), 10);
    EXPECT_DOUBLE_EQ(strip.view->maxHorizontalScrollPosition(), 1270);

    hs.press(600, 1100);
    for (int x = 560; x >= 360; x -= 40) hs.move(x, 1100);
    const double dragged = strip.view->horizontalScrollPosition();
    EXPECT_NEAR(dragged, 200, 1e-6);  // the first 40 points start the drag, five more moves follow
    hs.release(360, 1100);
    EXPECT_TRUE(strip.view->isScrolling());
    hs.advance(0.2);
    const double thrown = strip.view->horizontalScrollPosition();
    EXPECT_GT(thrown, dragged + 100);
    EXPECT_GT(strip.scrolls, 5);

    strip.view->stopScrolling();
    EXPECT_FALSE(strip.view->isScrolling());
    EXPECT_EQ(strip.completes, 1);
    hs.advance(0.5);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), thrown);

    // Screen and content points differ by the scroll and the view's place.
    const pf::Point content = strip.view->globalToContent({100, 1050});
    EXPECT_NEAR(content.x, 100 + thrown, 1e-3);
    EXPECT_NEAR(content.y, 50, 1e-3);
    const pf::Point back = strip.view->contentToGlobal(content);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 1050, 1e-3);
    pf::Juggler::main().purge();
}

TEST(ScrollContainer, ThrowsEndAtTheContentsEndAndTheWheelScrollsSideways) {
    HeadlessStage hs;
    Strip strip(hs);
    strip.view->setHorizontalScrollPosition(5000);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), 1270);
    strip.view->setHorizontalScrollPosition(0);

    strip.view->scrollByWheel(1);
    hs.advance(0.7);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), 250);
    EXPECT_EQ(strip.completes, 1);

    // A touch between two cells still belongs to the view (at 250: the gap 145..150 of the view).
    EXPECT_EQ(strip.view->hitTest({147, 100}), strip.view.get());
    EXPECT_NE(strip.view->hitTest({160, 100}), strip.view.get());
    EXPECT_EQ(strip.view->hitTest({100, 300}), nullptr);
    pf::Juggler::main().purge();
}

}  // namespace

namespace {

TEST(ScrollContainer, TheWheelOverTheRowScrollsItSidewaysAndAnUntouchableRowIgnoresWheelAndDrag) {
    HeadlessStage hs;
    Strip strip(hs);
    strip.view->mouseWheelScrollStep = 250;
    strip.view->mouseWheelScrollDuration = 0.6;

    // Turned towards the player, the vertical wheel moves the row on by one step; the touchpad's
    // sideways push does the same, and a turn away goes back.
    hs.wheel(300, 1100, -1);
    hs.advance(0.7);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), 250);
    hs.wheel(300, 1100, 0, 2);
    hs.advance(0.7);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), 750);
    hs.wheel(300, 1100, 1);
    hs.advance(0.7);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), 500);
    // Over something else the wheel does nothing to the row.
    hs.wheel(300, 500, -1);
    hs.advance(0.7);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), 500);
    // A vertical wheel that is not turned sideways leaves the row alone.
    strip.view->verticalMouseWheelScrollDirection = "vertical";
    hs.wheel(300, 1100, -1);
    hs.advance(0.7);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), 500);
    strip.view->verticalMouseWheelScrollDirection = "horizontal";

    // A drag that began while the row took touches ends when it stops taking them.
    hs.press(600, 1100);
    hs.move(560, 1100);
    hs.move(520, 1100);
    const double before = strip.view->horizontalScrollPosition();
    EXPECT_GT(before, 500);
    strip.view->setTouchable(false);
    strip.view->stopScrolling();
    hs.move(300, 1100);
    hs.release(300, 1100);
    hs.advance(0.5);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), before);
    hs.wheel(300, 1100, -1);
    hs.advance(0.7);
    EXPECT_DOUBLE_EQ(strip.view->horizontalScrollPosition(), before);
    pf::Juggler::main().purge();
}

}  // namespace
