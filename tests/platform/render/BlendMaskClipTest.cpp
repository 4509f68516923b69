#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kRed = 0xff0000;

}  // namespace

TEST(Pixels, BlendModesOverAKnownBackground) {
    struct Case {
        const char* mode;
        double alpha;
        uint32_t expected;
    };
    // Source 0x4080c0 over mid grey, premultiplied.
    const Case cases[] = {
        {pf::BlendMode::NORMAL, 1.0, 0x4080c0},   {pf::BlendMode::NORMAL, 0.5, 0x6080a0},
        {pf::BlendMode::ADD, 1.0, 0xc0ffff},      {pf::BlendMode::MULTIPLY, 1.0, 0x204060},
        {pf::BlendMode::SCREEN, 1.0, 0xa0c0e0},   {pf::BlendMode::NONE, 0.5, 0x204060},
    };
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    hs.stage().addChild(std::make_shared<pf::Quad>(720, 1280, kGrey));
    int i = 0;
    for (const Case& c : cases) {
        auto q = hs.stage().addChild(std::make_shared<pf::Quad>(80, 80, 0x4080c0));
        q->setPosition(20 + i++ * 100, 100);
        q->setBlendMode(c.mode);
        q->setAlpha(c.alpha);
    }
    hs.step();
    i = 0;
    for (const Case& c : cases)
        EXPECT_TRUE(hs.pixelNear(60 + i++ * 100, 140, c.expected, 3)) << c.mode << " alpha " << c.alpha;
    // A blend mode is inherited by children that leave theirs on "auto".
    auto group = hs.stage().addChild(std::make_shared<pf::Sprite>());
    group->setBlendMode(pf::BlendMode::ADD);
    group->addChild(std::make_shared<pf::Quad>(50, 50, 0x4080c0))->setPosition(100, 400);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(120, 420, 0xc0ffff));
}

TEST(Pixels, StencilMaskLimitsDrawingToTheMaskShape) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    hs.stage().setColor(kGrey);
    // A quad masked by a smaller quad in its own space.
    auto masked = hs.stage().addChild(std::make_shared<pf::Quad>(200, 200, kRed));
    masked->setPosition(100, 100);
    auto maskQuad = std::make_shared<pf::Quad>(50, 50);
    maskQuad->setPosition(50, 50);
    maskQuad->setAlpha(0.0);  // a mask masks by shape, whatever its alpha
    masked->setMask(maskQuad);

    // A container masked by an image whose left half is transparent.
    std::vector<uint8_t> px(20 * 20 * 4, 255);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) px[(y * 20 + x) * 4 + 3] = 0;
    auto group = hs.stage().addChild(std::make_shared<pf::Sprite>());
    group->setPosition(400, 100);
    group->addChild(std::make_shared<pf::Quad>(200, 200, 0x00ff00));
    auto imageMask = std::make_shared<pf::Image>(pf::Texture::fromPixels(20, 20, px.data()));
    imageMask->setScale(10);
    group->setMask(imageMask);
    hs.step();

    EXPECT_TRUE(hs.pixelNear(175, 175, kRed));
    EXPECT_TRUE(hs.pixelNear(120, 120, kGrey));
    EXPECT_TRUE(hs.pixelNear(260, 260, kGrey));
    EXPECT_TRUE(hs.pixelNear(450, 200, kGrey));
    EXPECT_TRUE(hs.pixelNear(550, 200, 0x00ff00));
    // Drawing after a masked object is not masked any more.
    auto after = hs.stage().addChild(std::make_shared<pf::Quad>(40, 40, 0x0000ff));
    after->setPosition(110, 110);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(120, 120, 0x0000ff));
    // The mask also limits hit tests; a mask placed on the display list is not hit itself.
    EXPECT_EQ(masked->hitTest(pf::Point(75, 75)), masked.get());
    EXPECT_EQ(masked->hitTest(pf::Point(10, 10)), nullptr);
    auto onStageMask = hs.stage().addChild(std::make_shared<pf::Quad>(60, 60));
    onStageMask->setPosition(600, 600);
    auto maskee = hs.stage().addChildAt(std::make_shared<pf::Quad>(100, 100), 0);
    maskee->setPosition(580, 580);
    maskee->setMask(onStageMask);
    EXPECT_EQ(hs.stage().hitTest(pf::Point(620, 620)), maskee.get());
    EXPECT_EQ(hs.stage().hitTest(pf::Point(590, 590)), &hs.stage());
}

TEST(Pixels, ScissorClipStaysAxisAlignedInsideScaledAndRotatedParents) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    hs.stage().setColor(kGrey);
    auto clip = hs.stage().addChild(std::make_shared<pf::Sprite>());
    clip->setPosition(100, 100);
    clip->setClipRect(pf::Rectangle(0, 0, 100, 100));
    clip->addChild(std::make_shared<pf::Quad>(300, 300, kRed))->setPosition(-50, -50);

    // Turned by 45 degrees and scaled by 2: the clip is the upright box around the turned square.
    auto turned = hs.stage().addChild(std::make_shared<pf::Sprite>());
    turned->setPosition(360, 800);
    turned->setRotation(std::numbers::pi / 4);
    turned->setScale(2.0);
    auto inner = turned->addChild(std::make_shared<pf::Sprite>());
    inner->setClipRect(pf::Rectangle(-25, -25, 50, 50));
    inner->addChild(std::make_shared<pf::Quad>(400, 400, 0x00ff00))->setPosition(-200, -200);
    hs.step();

    EXPECT_TRUE(hs.pixelNear(150, 150, kRed));
    EXPECT_TRUE(hs.pixelNear(205, 150, kGrey));
    EXPECT_TRUE(hs.pixelNear(150, 95, kGrey));
    // Half diagonal 25 * 2 * sqrt(2) = 70.7.
    EXPECT_TRUE(hs.pixelNear(360 + 65, 800 + 65, 0x00ff00));
    EXPECT_TRUE(hs.pixelNear(360 + 76, 800, kGrey));
    EXPECT_TRUE(hs.pixelNear(360, 800 - 76, kGrey));
    EXPECT_EQ(hs.drawCount(), 2);
}
