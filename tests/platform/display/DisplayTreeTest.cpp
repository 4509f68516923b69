/*
 * Builds small display trees in memory, with no window or graphics, and checks how they behave
 * when changed. Adding a child takes it from its old parent, and the stage events that follow go
 * to every listener in the moved branch. Bounds, point conversion and hit tests all go through the
 * chain of parent transforms. The last test looks at dispatch itself: what stops, what bubbles,
 * and what may be removed while listeners run.
 */
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

// Keeps one "type:name" string per call, using the current target, the object whose listener is
// running. The order of the strings is the order of delivery.
struct Recorder {
    std::vector<std::string> seen;
    void onStage(pf::Event& e) { seen.push_back(e.type() + ":" + static_cast<pf::DisplayObject*>(e.currentTarget())->name()); }
};

}  // namespace

TEST(DisplayTree, StageEventsReachDescendantsAndMovingAChildReparentsIt) {
    auto stage = std::make_shared<pf::Stage>();
    auto a = std::make_shared<pf::Sprite>();
    auto b = std::make_shared<pf::Sprite>();
    auto leaf = std::make_shared<pf::Quad>(10, 10);
    a->setName("a");
    b->setName("b");
    leaf->setName("leaf");
    a->addChild(leaf);
    Recorder rec;
    // The casts give both entries one pointer type, which the braced list needs.
    for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(a.get()), static_cast<pf::DisplayObject*>(leaf.get())}) {
        o->addEventListener(pf::Event::ADDED_TO_STAGE, &rec, &Recorder::onStage);
        o->addEventListener(pf::Event::REMOVED_FROM_STAGE, &rec, &Recorder::onStage);
        o->addEventListener(pf::Event::ADDED_TO_STAGE, &rec, &Recorder::onStage);  // same pair: kept once
    }
    stage->addChild(a);
    // The leaf was already under a, so a single addChild reaches both, parent first. Had the
    // repeated registration counted, each entry would appear twice.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"addedToStage:a", "addedToStage:leaf"}));

    rec.seen.clear();
    b->addChild(leaf);  // b is not on the stage: leaf leaves a and the stage
    EXPECT_EQ(leaf->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"removedFromStage:leaf"}));

    rec.seen.clear();
    // With this listener gone, taking b off the stage again goes unheard, and only the arrival is
    // left in the list.
    leaf->removeEventListener(pf::Event::REMOVED_FROM_STAGE, &rec, &Recorder::onStage);
    stage->addChild(b);
    stage->removeChild(b);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"addedToStage:leaf"}));
    EXPECT_EQ(b->stage(), nullptr);
}

TEST(DisplayTree, ChildIndexOperations) {
    auto box = std::make_shared<pf::Sprite>();
    std::vector<std::shared_ptr<pf::Quad>> q;
    for (int i = 0; i < 4; ++i) {
        q.push_back(box->addChild(std::make_shared<pf::Quad>()));
        q.back()->setName(std::string(1, char('a' + i)));
    }
    // Spells the children's names from back to front.
    auto order = [&] {
        std::string s;
        for (auto& c : box->children()) s += c->name();
        return s;
    };
    // The child is taken out first and then put in at the index: abcd without a is bcd, and a at 3
    // gives bcda.
    box->setChildIndex(q[0], 3);
    EXPECT_EQ(order(), "bcda");
    box->swapChildren(q[1], q[3]);
    EXPECT_EQ(order(), "dcba");
    // Adding a child the container already holds moves it instead of doubling it: dcba becomes
    // adcb.
    box->addChildAt(q[0], 0);
    EXPECT_EQ(order(), "adcb");
    box->sortChildren([](const pf::DisplayObjectPtr& x, const pf::DisplayObjectPtr& y) { return x->name() < y->name(); });
    EXPECT_EQ(order(), "abcd");
    EXPECT_EQ(box->getChildIndex(q[2]), 2);
    // Negative indices count from the end, so -1 is the last child. An index past the end gives
    // null here and in removeChildAt().
    EXPECT_EQ(box->getChildAt(-1), q[3]);
    EXPECT_EQ(box->getChildAt(9), nullptr);
    EXPECT_EQ(box->removeChildAt(9), nullptr);
    EXPECT_EQ(box->getChildByName("c"), q[2]);
    // A child kept elsewhere (a tween, a pool) stays valid after its container is gone.
    std::shared_ptr<pf::Quad> kept = q[1];
    // Leaves kept as the test's only hold on a child, so the container's end has to clear the
    // parent pointer rather than leave it dangling.
    q.clear();
    box.reset();
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->name(), "b");
}

TEST(DisplayTree, BoundsAndPointConversionThroughScaleAndRotation) {
    auto stage = std::make_shared<pf::Stage>();
    auto parent = stage->addChild(std::make_shared<pf::Sprite>());
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto quad = parent->addChild(std::make_shared<pf::Quad>(20, 10));
    quad->setPivotX(10);
    quad->setPivotY(5);
    quad->setRotation(std::numbers::pi / 2);

    // Measured from the pivot the corners are at ±10 and ±5. The quarter turn makes them ±5 and
    // ±10, the parent's scale ±10 and ±20, and its position (100, 50) gives x from 90 to 110 and y
    // from 30 to 70.
    pf::Rectangle b = quad->bounds(stage.get());
    EXPECT_NEAR(b.x, 90, 1e-9);
    EXPECT_NEAR(b.y, 30, 1e-9);
    EXPECT_NEAR(b.width, 20, 1e-9);
    EXPECT_NEAR(b.height, 40, 1e-9);
    // width() is taken in the parent's space: the turn counts, giving 10, but the parent's scale
    // of 2 does not.
    EXPECT_NEAR(quad->width(), 10, 1e-9);

    // (20, 10) lies (10, 5) from the pivot, turns to (-5, 10), doubles to (-10, 20) and lands at
    // (90, 70).
    pf::Point g = quad->localToGlobal(pf::Point(20, 10));
    EXPECT_NEAR(g.x, 90, 1e-9);
    EXPECT_NEAR(g.y, 70, 1e-9);
    pf::Point back = quad->globalToLocal(g);
    EXPECT_NEAR(back.x, 20, 1e-9);
    EXPECT_NEAR(back.y, 10, 1e-9);
    EXPECT_EQ(stage->hitTest(pf::Point(95, 60)), quad.get());
    // x = 120 is right of the quad's edge at 110, and a point that hits no child belongs to the
    // stage itself.
    EXPECT_EQ(stage->hitTest(pf::Point(120, 60)), stage.get());
    // Angles are brought back into one full turn: 3π less 2π is π.
    quad->setRotation(3 * std::numbers::pi);
    EXPECT_NEAR(quad->rotation(), std::numbers::pi, 1e-9);
}

TEST(Events, CustomEventsListenerRemovalAndStopping) {
    auto parent = std::make_shared<pf::Sprite>();
    auto child = parent->addChild(std::make_shared<pf::Sprite>());
    std::vector<std::string> seen;
    pf::ListenerId first = child->addEventListener("transitionInStart", [&](pf::Event& e) {
        seen.push_back("first");
        // Removing a later listener during the dispatch stops it at once.
        child->removeEventListeners("transitionInStart");
    });
    child->addEventListener("transitionInStart", [&](pf::Event&) { seen.push_back("second"); });
    child->dispatchEventWith("transitionInStart");
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    // The listener was already removed during the dispatch, so its id is stale; removing it once
    // more must do no harm.
    child->removeEventListener("transitionInStart", first);

    seen.clear();
    parent->addEventListener("bubbly", [&](pf::Event&) { seen.push_back("parent"); });
    child->addEventListener("bubbly", [&](pf::Event& e) {
        seen.push_back("child");
        e.stopPropagation();
    });
    child->addEventListener("bubbly", [&](pf::Event&) { seen.push_back("child2"); });
    child->dispatchEventWith("bubbly", true);
    // Stopping propagation keeps the event from the parent, but the listeners left on the same
    // object still run.
    EXPECT_EQ(seen, (std::vector<std::string>{"child", "child2"}));
    seen.clear();
    child->removeEventListeners("bubbly");
    // The second argument turns bubbling on, the third is data carried by the event. The child has
    // no listeners left, yet the event passes through it to the parent.
    child->dispatchEventWith("bubbly", true, 42);
    EXPECT_EQ(seen, (std::vector<std::string>{"parent"}));
}
