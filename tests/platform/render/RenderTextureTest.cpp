/*
 * Draws shapes into an off-screen texture, shows that texture on a headless stage through an
 * image, and reads stage pixels back to check what the texture holds. The stage must be stepped
 * after a change before its pixels are read. Drawing, bundling and clearing share one test; the
 * size of the backing store has its own.
 */
#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/ConcreteTexture.h"
#include "platform/render/RenderTexture.h"

#include <gtest/gtest.h>

TEST(RenderTexture, DrawnFromAContainerThenDrawnFromKeepsWhatItHolds) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    hs.stage().setColor(0x808080);
    auto rt = std::make_shared<pf::RenderTexture>(100, 100, true, 2.0);
    EXPECT_DOUBLE_EQ(rt->width(), 100);
    EXPECT_DOUBLE_EQ(rt->nativeWidth(), 200);

    auto canvas = std::make_shared<pf::Sprite>();
    canvas->addChild(std::make_shared<pf::Quad>(100, 100, 0x0000ff));
    canvas->addChild(std::make_shared<pf::Quad>(50, 50, 0xff0000));
    rt->draw(canvas);
    // Persistent: a later draw paints over, the rest stays.
    pf::Quad green(20, 20, 0x00ff00);
    // Covers 70 to 90 on both axes of the texture. With the image at 200, 200, stage pixel 280,
    // 280 falls inside it, while 240, 290 is texture point 40, 90, below the red square and still
    // blue.
    green.setPosition(70, 70);
    rt->draw(green);

    auto img = hs.stage().addChild(std::make_shared<pf::Image>(rt));
    img->setPosition(200, 200);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(210, 210, 0xff0000));
    EXPECT_TRUE(hs.pixelNear(240, 290, 0x0000ff));
    EXPECT_TRUE(hs.pixelNear(280, 280, 0x00ff00));
    EXPECT_TRUE(hs.pixelNear(310, 310, 0x808080));

    // Several draws in one bundle, then a clear.
    rt->drawBundled([&] {
        // The matrix stands in for the quad's own position: green lands at 0..20 by 50..70, so
        // stage pixel 205, 255 (texture 5, 55) turns green. Adding it to 70, 70 would put the quad
        // outside the texture.
        pf::Matrix m(1, 0, 0, 1, 0, 50);
        rt->draw(green, &m, 1.0);
        rt->draw(green, nullptr, 1.0);
    });
    hs.step();
    EXPECT_TRUE(hs.pixelNear(205, 255, 0x00ff00));
    rt->clear(0xffffff, 1.0);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(210, 210, 0xffffff));
}

TEST(RenderTexture, PowerOfTwoBackingIsLargerAndSamplesOnlyTheUsedPart) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    pf::RenderTexture::setPowerOfTwo(true);
    auto rt = std::make_shared<pf::RenderTexture>(100, 60, true, 1.5);
    // The switch is static, so it is put back at once; the texture already built keeps its larger
    // backing.
    pf::RenderTexture::setPowerOfTwo(false);
    EXPECT_DOUBLE_EQ(rt->width(), 100);
    // 100 x 1.5 = 150 rounds up to 256, and 60 x 1.5 = 90 rounds up to 128.
    EXPECT_EQ(rt->root()->pixelWidth(), 256);
    EXPECT_EQ(rt->root()->pixelHeight(), 128);
    EXPECT_NEAR(rt->root()->width(), 256 / 1.5, 1e-9);
    pf::Quad q(100, 60, 0xff00ff);
    rt->draw(q);
    auto img = hs.stage().addChild(std::make_shared<pf::Image>(rt));
    img->setPosition(10, 10);
    hs.step();
    // The image spans 10..110 by 10..70, so this is near its far corner. Sampling all 256 backing
    // pixels would squeeze the quad into about 59 units and miss it.
    EXPECT_TRUE(hs.pixelNear(105, 65, 0xff00ff));
    EXPECT_TRUE(hs.pixelNear(15, 15, 0xff00ff));
}
