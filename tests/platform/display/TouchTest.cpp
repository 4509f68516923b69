/*
 * Feeds presses, moves and releases to a headless stage and records what listeners hear. A press
 * picks the topmost touchable object under the point, and that object stays the target until
 * release, wherever the pointer goes. The touch event bubbles up from it, each listener asking for
 * the point in its own space. Native mouse events carry the raw window point and come before the
 * touch made from it.
 */
#include "HeadlessStage.h"

#include "platform/display/NativeMouseEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Touch, PressHitsTopmostAndBubblesToParents) {
    HeadlessStage hs;
    auto panel = hs.stage().addChild(std::make_shared<pf::Sprite>());
    panel->setName("panel");
    panel->setPosition(100, 100);
    auto below = panel->addChild(std::make_shared<pf::Quad>(200, 200));
    below->setName("below");
    auto above = panel->addChild(std::make_shared<pf::Quad>(50, 50));
    above->setName("above");
    above->setPosition(20, 20);

    std::vector<std::string> heard;
    for (auto* o : std::vector<pf::DisplayObject*>{panel.get(), below.get(), above.get()}) {
        // The object is captured by value because the loop variable changes. Asking for the began
        // phase alone keeps the later release out of the list.
        o->addEventListener(pf::TouchEvent::TOUCH, [&heard, o](pf::Event& e) {
            auto* te = pf::TouchEvent::from(e);
            ASSERT_TRUE(te);
            if (auto* t = te->getTouch(o, pf::TouchPhase::BEGAN))
                heard.push_back(o->name() + ":" + static_cast<pf::DisplayObject*>(e.target())->name() + "@" +
                                std::to_string(int(t->getLocation(o).x)));
        });
    }
    hs.press(130, 130);
    // The target stays "above" for both listeners while the position is each one's own: 130 - 100
    // = 30 in the panel, less 20 more = 10 in the quad. "below" is a sibling, not a parent, so it
    // hears nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"above:above@10", "panel:above@30"}));

    heard.clear();
    // Ends the first touch, so the next press picks a target afresh.
    hs.release(130, 130);
    above->setTouchable(false);
    hs.press(130, 130);
    EXPECT_EQ(heard, (std::vector<std::string>{"below:below@30", "panel:below@30"}));
}

TEST(Touch, NativePressCarriesWindowPointAndViewport) {
    HeadlessStage hs(360, 780);
    hs.stage().setViewport(pf::Rectangle(0, 70, 360, 640));
    double wx = -1, wy = -1;
    pf::Rectangle vp;
    std::vector<std::string> order;
    hs.stage().addEventListener(pf::NativeMouseEvent::PRESS, [&](pf::Event& e) {
        auto* n = pf::NativeMouseEvent::from(e);
        wx = n->windowX();
        wy = n->windowY();
        vp = n->viewport();
        order.push_back("press");
    });
    hs.stage().addEventListener(pf::NativeMouseEvent::CLICK, [&](pf::Event&) { order.push_back("click"); });
    auto q = hs.stage().addChild(std::make_shared<pf::Quad>(720, 1280));
    pf::Point touched;
    q->addEventListener(pf::TouchEvent::TOUCH, [&](pf::Event& e) {
        if (auto* t = pf::TouchEvent::from(e)->getTouch(q.get(), pf::TouchPhase::BEGAN)) {
            touched = t->getLocation(nullptr);
            order.push_back("touch");
        }
    });
    hs.pressWindow(180, 390);
    hs.releaseWindow(180, 390);
    EXPECT_EQ(wx, 180);
    EXPECT_EQ(wy, 390);
    EXPECT_EQ(vp, pf::Rectangle(0, 70, 360, 640));
    // The viewport starts 70 down and shows two stage units per window unit: 180 * 2 = 360 and
    // (390 - 70) * 2 = 640.
    EXPECT_DOUBLE_EQ(touched.x, 360);
    EXPECT_DOUBLE_EQ(touched.y, 640);
    EXPECT_EQ(order, (std::vector<std::string>{"press", "touch", "click"}));
}

TEST(Touch, ADragKeepsItsTargetTapsCountAndHoverTellsTheOldTargetItLeft) {
    HeadlessStage hs;
    auto button = hs.stage().addChild(std::make_shared<pf::Quad>(100, 100));
    button->setPosition(100, 100);
    std::vector<std::string> phases;
    int lastTaps = 0;
    // A plain pointer for the listener: a captured shared_ptr would make the button own itself,
    // and the expiry check at the end could not pass.
    pf::DisplayObject* raw = button.get();
    button->addEventListener(pf::TouchEvent::TOUCH, [&phases, &lastTaps, raw](pf::Event& e) {
        auto* te = pf::TouchEvent::from(e);
        if (auto* t = te->getTouch(raw)) {
            phases.push_back(t->phase());
            lastTaps = t->tapCount();
        } else {
            // An event with no touch on the button is how it learns that the pointer has left.
            phases.push_back("left");
        }
    });
    hs.press(150, 150);
    hs.move(400, 400);  // outside, still the button's touch
    hs.release(400, 400);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended"}));

    phases.clear();
    hs.move(150, 150);
    hs.move(500, 500);
    EXPECT_EQ(phases, (std::vector<std::string>{"hover", "left"}));

    // Time has to pass, or this tap could be counted together with the press before it. The second
    // tap follows at once and 2 units away, so it counts as 2; half a second later the count
    // starts again at 1.
    hs.advance(0.5);
    hs.tap(150, 150);
    EXPECT_EQ(lastTaps, 1);
    hs.tap(152, 152);
    EXPECT_EQ(lastTaps, 2);
    hs.advance(0.5);
    hs.tap(150, 150);
    EXPECT_EQ(lastTaps, 1);

    // An object removed while touched stays valid until the touch ends.
    phases.clear();
    hs.press(150, 150);
    button->removeFromParent();
    std::weak_ptr<pf::Quad> weak = button;
    // The test lets go of its own reference, so from here to the release only the touch can be
    // keeping the button alive.
    button.reset();
    hs.release(150, 150);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    // The touch's hold may last until the next frame, so expiry is checked only after a step.
    hs.step();
    EXPECT_TRUE(weak.expired());
}
