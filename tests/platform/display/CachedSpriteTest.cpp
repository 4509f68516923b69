// The cached run of a container: its picture matches drawing the children straight onto the frame, and
// every change to what it holds draws it again while changes above it do not.
#include "HeadlessStage.h"

#include "platform/display/CachedSprite.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Caches every child but the ones named "moving".
class StillLayer : public pf::CachedSprite {
protected:
    // Asked by name, so renaming a child moves it in or out of the cached run without touching the
    // tree; the tests below use this.
    bool isCached(const pf::DisplayObject& child) const override { return child.name() != "moving"; }
};

// A stage with one caching layer on it: four overlapping quads, a group holding a nested quad, and
// last, on top, the child left out of the picture. The constructor ends with one drawn frame, so a
// test starts with the picture already made and can count from there.
struct Scene {
    // Declared first so that it is built before the display objects and destroyed after them.
    HeadlessStage hs{360, 640};
    std::shared_ptr<StillLayer> layer = std::make_shared<StillLayer>();
    std::vector<std::shared_ptr<pf::Quad>> still;
    std::shared_ptr<pf::Sprite> group = std::make_shared<pf::Sprite>();
    std::shared_ptr<pf::Quad> inGroup = std::make_shared<pf::Quad>(90, 50, 0x30a0f0);
    std::shared_ptr<pf::Quad> moving = std::make_shared<pf::Quad>(120, 120, 0xf0f040);

    Scene() {
        hs.stage().setColor(0x202830);
        hs.stage().addChild(layer);
        // A placement with a turn and half points, and overlapping half-transparent children: the
        // picture must blend as the direct drawing does.
        layer->setPosition(40.5, 60.25);
        layer->setRotation(0.05);
        layer->setAlpha(0.9);
        const uint32_t colours[] = {0xd04040, 0x40d060, 0x4060e0, 0xe0e0e0};
        // Each quad is 200 by 160 but only 70 right and 90 down from the one before, so neighbours
        // overlap. Odd ones have alpha 0.6 and lie over opaque ones: quad 1 sits at (100, 130),
        // turned by 0.3.
        for (int i = 0; i < 4; ++i) {
            auto q = layer->addChild(std::make_shared<pf::Quad>(200, 160, colours[i]));
            q->setPosition(30.0 + 70 * i, 40.0 + 90 * i);
            q->setRotation(0.3 * i);
            q->setAlpha(i % 2 ? 0.6 : 1.0);
            still.push_back(q);
        }
        group->addChild(inGroup);
        group->setPosition(100, 500);
        layer->addChild(group);
        moving->setName("moving");
        moving->setAlpha(0.8);
        moving->setPosition(150, 200);
        layer->addChild(moving);
        layer->setCaching(true);
        // Draws the first picture; without this step cacheRenders() would not be 1 when the first
        // test looks.
        hs.step();
    }

    std::vector<uint8_t> frame() {
        int w = 0, h = 0;
        return hs.framePixels(w, h);
    }
    // The frame drawn again with the layer drawn directly, for comparison; caching is back on after.
    std::vector<uint8_t> directFrame() {
        // The step in between is what redraws the frame without the cache. None follows the switch
        // back, so the stage still shows the direct drawing until the caller steps again.
        layer->setCaching(false);
        hs.step();
        auto pixels = frame();
        layer->setCaching(true);
        return pixels;
    }
};

// Every channel of every pixel within 2 of the other frame's; a failure writes both frames.
::testing::AssertionResult framesAlike(Scene& s, const std::vector<uint8_t>& cached, const std::vector<uint8_t>& direct,
                                       const std::string& name) {
    // Checked first because the loop indexes both frames by the length of one.
    if (cached.size() != direct.size()) return ::testing::AssertionFailure() << "frame sizes differ";
    int worst = 0;
    size_t at = 0;
    for (size_t i = 0; i < cached.size(); ++i) {
        const int d = std::abs(int(cached[i]) - int(direct[i]));
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    // Small rounding differences are expected when a picture is blended through a texture: 100
    // against 102 passes, 100 against 103 fails.
    if (worst <= 2) return ::testing::AssertionSuccess();
    int w = 0, h = 0;
    // Called for the width and height alone, which the files and the message need; the pixels it
    // returns are dropped.
    s.hs.framePixels(w, h);
    HeadlessStage::writePng(std::string(FW_TEST_OUTPUT_DEFAULT) + "/" + name + "_cached.png", cached, w, h);
    HeadlessStage::writePng(std::string(FW_TEST_OUTPUT_DEFAULT) + "/" + name + "_direct.png", direct, w, h);
    // The worst difference is kept as a byte index, four bytes to a pixel. In a frame 360 wide,
    // byte 1450 is pixel 362, which is column 2 of row 1.
    return ::testing::AssertionFailure() << name << ": a channel differs by " << worst << " at pixel "
                                         << (at / 4) % size_t(w) << "," << (at / 4) / size_t(w);
}

}  // namespace

TEST(CachedSprite, ThePictureMatchesDirectDrawingAndMovesAboveItKeepIt) {
    Scene s;
    ASSERT_TRUE(s.hs.hasGraphics());
    ASSERT_TRUE(s.layer->lastFrameUsedCache());
    ASSERT_EQ(s.layer->cacheRenders(), 1);
    // Read before directFrame() steps the stage, because that step's draw calls would replace the
    // cached frame's.
    const int callsCached = s.hs.drawCount();
    // Held in a variable so the cached pixels are copied out before directFrame() draws over them.
    const auto cached = s.frame();
    EXPECT_TRUE(framesAlike(s, cached, s.directFrame(), "first"));

    // The child above the run moves frame after frame: the picture is kept.
    for (int i = 0; i < 3; ++i) {
        s.moving->setPosition(160.0 + 13 * i, 220.0 + 7 * i);
        s.hs.step();
    }
    EXPECT_TRUE(s.layer->lastFrameUsedCache());
    // The baseline is taken after the loop, not before it: directFrame() switched caching off and
    // on, so the loop's first step may have had to draw the picture anew. From here on a move
    // above must leave the count alone.
    const int renders = s.layer->cacheRenders();
    s.moving->setX(260);
    s.hs.step();
    EXPECT_EQ(s.layer->cacheRenders(), renders);
    EXPECT_LE(callsCached, 3);
    EXPECT_TRUE(framesAlike(s, s.frame(), s.directFrame(), "moved_above"));

    // A run of every child draws directly and lets the texture go.
    s.moving->setName("");
    s.hs.step();
    EXPECT_FALSE(s.layer->lastFrameUsedCache());
}

// Runs a table of changes, each on a fresh Scene so that none builds on another. After one step
// the picture must have been drawn again, must have been used, and must match the direct drawing.
// Either of the first two checks alone would let a stale picture or a silent fall back to direct
// drawing through.
TEST(CachedSprite, EveryChangeToWhatThePictureHoldsDrawsItAgain) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    // The name labels the failure trace and also the PNG files framesAlike() writes, so it has to
    // be unique and fit for a file name.
    const std::vector<Case> cases = {
        {"still_child_moved", [](Scene& s) { s.still[1]->setX(s.still[1]->x() + 5); }},
        {"still_child_faded", [](Scene& s) { s.still[2]->setAlpha(0.3); }},
        {"still_child_hidden", [](Scene& s) { s.still[0]->setVisible(false); }},
        {"still_child_recoloured", [](Scene& s) { s.still[3]->setColor(0x802080); }},
        {"grandchild_moved", [](Scene& s) { s.inGroup->setY(30); }},
        {"grandchild_added", [](Scene& s) { s.group->addChild(std::make_shared<pf::Quad>(40, 40, 0xffffff)); }},
        {"child_added_below", [](Scene& s) { s.layer->addChildAt(std::make_shared<pf::Quad>(300, 40, 0x00ffff), 0); }},
        {"child_removed", [](Scene& s) { s.still[1]->removeFromParent(); }},
        {"children_reordered", [](Scene& s) { s.layer->swapChildren(s.still[0], s.still[3]); }},
        {"child_no_longer_cached", [](Scene& s) {
             // still[3] lies between still[2] and the group, so the rename puts an uncached child
             // in the middle of the run. The frame must still show the children in their order.
             s.still[3]->setName("moving");
             s.hs.stage().requestRedraw();
         }},
        {"layer_moved", [](Scene& s) { s.layer->setX(50); }},
        {"layer_faded", [](Scene& s) { s.layer->setAlpha(0.5); }},
        {"layer_clipped", [](Scene& s) { s.layer->setClipRect(pf::Rectangle(0, 0, 300, 300)); }},
        {"viewport_changed", [](Scene& s) { s.hs.stage().setViewport(pf::Rectangle(30, 40, 180, 320)); }},
        {"redraw_everywhere", [](Scene& s) {
             s.still[2]->setColor(0x123456);
             pf::Stage::requestRedrawEverywhere();
         }},
        {"context_lost", [](Scene& s) { s.hs.app().loseContext(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ASSERT_TRUE(s.hs.hasGraphics());
        const int before = s.layer->cacheRenders();
        c.change(s);
        s.hs.step();
        // Greater rather than exactly one more: how many times the picture is drawn for one change
        // is left open.
        EXPECT_GT(s.layer->cacheRenders(), before);
        EXPECT_TRUE(s.layer->lastFrameUsedCache());
        EXPECT_TRUE(framesAlike(s, s.frame(), s.directFrame(), c.name));
    }
}

// Changes that make the layer give up its picture although caching stays switched on: a blend mode
// other than the usual one, a mask on a nested child, and a viewport that starts at half a pixel.
TEST(CachedSprite, ARunThatCouldNotMatchIsDrawnDirectly) {
    const std::vector<std::pair<const char*, std::function<void(Scene&)>>> cases = {
        {"added_blend", [](Scene& s) { s.still[1]->setBlendMode("add"); }},
        {"masked_child", [](Scene& s) { s.inGroup->setMask(std::make_shared<pf::Quad>(20, 20)); }},
        {"fractional_viewport", [](Scene& s) { s.hs.stage().setViewport(pf::Rectangle(0.5, 0, 360, 640)); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Scene s;
        ASSERT_TRUE(s.hs.hasGraphics());
        change(s);
        s.hs.step();
        EXPECT_FALSE(s.layer->lastFrameUsedCache());
        // With the cache unused, this checks that falling back still draws the whole layer and
        // leaves nothing out.
        EXPECT_TRUE(framesAlike(s, s.frame(), s.directFrame(), name));
    }
}
