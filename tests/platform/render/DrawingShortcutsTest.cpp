// The renderer's shortcuts against plain drawing (Painter::setPlainDrawing): a scene that offers each
// of them, and the cases where a shortcut must not be taken, looks the same pixel for pixel, and
// the shortcuts take what they promise (draw calls, the fill the frame covers).
#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/FillLog.h"
#include "platform/render/Painter.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

std::vector<uint8_t> drawn(HeadlessStage& hs, bool plain) {
    hs.app().painter()->setPlainDrawing(plain);
    hs.app().requestFrame();
    int w = 0, h = 0;
    std::vector<uint8_t> px = hs.app().readPixels(w, h);
    hs.app().painter()->setPlainDrawing(false);
    return px;
}

std::shared_ptr<pf::Texture> opaqueChecker() {
    std::vector<uint8_t> rgba(16 * 16 * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = (i / 4 + i / 64) % 2 ? 40 : 220;
    return pf::Texture::fromPixels(16, 16, rgba.data());
}

}  // namespace

TEST(DrawingShortcuts, ChangeNoPixelOfAScene) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    auto& stage = hs.stage();
    stage.setColor(0x336699);
    const auto checker = opaqueChecker();
    ASSERT_TRUE(checker->opaque());
    // Opaque art: full alpha (unblended), half alpha and a half-transparent parent (blended).
    for (double alpha : {1.0, 0.5}) {
        auto img = stage.addChild(std::make_shared<pf::Image>(checker));
        img->setScale(10);
        img->setPosition(alpha == 1.0 ? 10 : 200, 10);
        img->setAlpha(alpha);
    }
    auto faded = stage.addChild(std::make_shared<pf::Sprite>());
    faded->setAlpha(0.7);
    faded->addChild(std::make_shared<pf::Image>(checker))->setPosition(400, 10);
    // A translucent texture is blended even at full alpha.
    auto glass = stage.addChild(std::make_shared<pf::Image>(pf::Texture::fromColor(100, 100, 0xff0000, 0.5)));
    glass->setPosition(40, 40);
    // Rectangular masks at fractional places, one of them turned (which stays a stencil mask).
    for (double turn : {0.0, 0.3}) {
        auto masked = stage.addChild(std::make_shared<pf::Quad>(200, 200, 0xffcc00));
        masked->setPosition(100 + turn * 1000, 300.25);
        auto mask = std::make_shared<pf::Quad>(90.6, 70.5);
        mask->setPosition(20.4, 30.7);
        mask->setRotation(turn);
        masked->setMask(mask);
    }
    // Alpha 0: nothing in the normal mode, but "none" writes its (transparent black) colour.
    auto clear = stage.addChild(std::make_shared<pf::Quad>(80, 80, 0xffffff));
    clear->setPosition(100, 600);
    clear->setVertexAlpha(0, 0);
    clear->setVertexAlpha(1, 0);
    clear->setVertexAlpha(2, 0);
    clear->setVertexAlpha(3, 0);
    auto punch = stage.addChild(std::make_shared<pf::Quad>(80, 80, 0xffffff));
    punch->setPosition(300, 600);
    punch->setBlendMode(pf::BlendMode::NONE);
    for (int i = 0; i < 4; ++i) punch->setVertexAlpha(i, 0);
    // Half off the stage, and wholly off it.
    stage.addChild(std::make_shared<pf::Quad>(100, 100, 0x00ff00))->setPosition(680, 900);
    stage.addChild(std::make_shared<pf::Quad>(100, 100, 0x00ff00))->setPosition(-300, 900);

    const std::vector<uint8_t> plain = drawn(hs, true);
    const std::vector<uint8_t> quick = drawn(hs, false);
    ASSERT_FALSE(quick.empty());
    EXPECT_TRUE(plain == quick) << "the shortcuts changed the frame";
    EXPECT_TRUE(hs.pixelNear(340, 640, 0x000000)) << "a mesh in the mode \"none\" at alpha 0 was left out";
}

TEST(DrawingShortcuts, LeaveOutWhatShowsNothingAndClipRectangularMasks) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    auto& stage = hs.stage();
    auto masked = stage.addChild(std::make_shared<pf::Quad>(720, 1280, 0xffcc00));
    masked->setMask(std::make_shared<pf::Quad>(360, 640));
    auto off = stage.addChild(std::make_shared<pf::Quad>(720, 1280, 0x00ff00));
    off->setX(720);
    auto invisible = stage.addChild(std::make_shared<pf::Quad>(720, 1280, 0x00ff00));
    for (int i = 0; i < 4; ++i) invisible->setVertexAlpha(i, 0);

    pf::FillLog log;
    hs.app().painter()->setFillLog(&log);
    hs.app().requestFrame();
    hs.step();
    hs.app().painter()->setFillLog(nullptr);
    // The masked quad, clipped by the scissor: no stencil pass, a quarter of the screen, unblended.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_NEAR(log.layers(), 0.25, 0.001);
    EXPECT_FALSE(log.entries[0].blended);
    EXPECT_EQ(hs.drawCount(), 1);
    EXPECT_TRUE(hs.pixelNear(100, 100, 0xffcc00));
    EXPECT_TRUE(hs.pixelNear(500, 100, 0x000000));

    hs.app().painter()->setPlainDrawing(true);
    hs.app().painter()->setFillLog(&log);
    hs.app().requestFrame();
    hs.step();
    hs.app().painter()->setFillLog(nullptr);
    hs.app().painter()->setPlainDrawing(false);
    // Plainly: the mask twice into the stencil, the quad, and the two that show nothing.
    EXPECT_EQ(log.entries.size(), 5u);
}
