#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

TEST(Pixels, TintedQuadAndStageColour) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    hs.stage().setColor(0x102030);
    auto quad = hs.stage().addChild(std::make_shared<pf::Quad>(100, 100, 0xff8000));
    quad->setPosition(50, 60);
    auto half = hs.stage().addChild(std::make_shared<pf::Quad>(100, 100, 0xffffff));
    half->setPosition(300, 60);
    half->setAlpha(0.5);
    // A white texture tinted blue through an image's colour.
    auto img = hs.stage().addChild(std::make_shared<pf::Image>(pf::Texture::fromColor(40, 40, 0xffffff)));
    img->setPosition(500, 500);
    img->setColor(0x0000ff);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(10, 10, 0x102030));
    EXPECT_TRUE(hs.pixelNear(100, 110, 0xff8000));
    EXPECT_TRUE(hs.pixelNear(350, 110, 0x889098));
    EXPECT_TRUE(hs.pixelNear(520, 520, 0x0000ff));
    EXPECT_TRUE(hs.pixelNear(560, 560, 0x102030));
}
