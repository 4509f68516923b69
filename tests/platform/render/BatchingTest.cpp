#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<pf::TextureAtlas> gridAtlas(std::shared_ptr<pf::Texture> texture) {
    std::string xml = "<TextureAtlas imagePath=\"grid.png\">";
    for (int i = 0; i < 4; ++i)
        xml += "<SubTexture name=\"cell" + std::to_string(i) + "\" x=\"" + std::to_string(i % 2 * 24) + "\" y=\"" +
               std::to_string(i / 2 * 24) + "\" width=\"24\" height=\"24\"/>";
    xml += "</TextureAtlas>";
    return std::make_shared<pf::TextureAtlas>(texture, xml);
}

}  // namespace

TEST(Batching, HundredImagesOfOneAtlasAreOneDrawCallAndAnotherTextureBetweenMakesThree) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    auto atlas = gridAtlas(pf::Texture::fromColor(32, 32, 0x3366cc, 1.0, 1.5));
    auto other = pf::Texture::fromColor(8, 8, 0xff0000);
    auto layer = hs.stage().addChild(std::make_shared<pf::Sprite>());
    std::vector<std::shared_ptr<pf::Image>> images;
    for (int i = 0; i < 100; ++i) {
        auto img = layer->addChild(std::make_shared<pf::Image>(atlas->getTexture("cell" + std::to_string(i % 4))));
        img->setPosition(i % 10 * 60, i / 10 * 60);
        img->setRotation(i * 0.1);
        images.push_back(img);
    }
    hs.step();
    EXPECT_EQ(hs.drawCount(), 1);

    layer->addChildAt(std::make_shared<pf::Image>(other), 50);
    hs.step();
    EXPECT_EQ(hs.drawCount(), 3);

    // A tinted quad, an alpha change or a nested container keep the batch; a blend mode breaks it.
    layer->removeChildAt(50);
    images[10]->setColor(0x00ff00);
    images[11]->setAlpha(0.5);
    hs.step();
    EXPECT_EQ(hs.drawCount(), 1);
    images[20]->setBlendMode(pf::BlendMode::ADD);
    hs.step();
    EXPECT_EQ(hs.drawCount(), 3);
}

TEST(Batching, AtlasRegionsAreInPointsOfTheTextureScale) {
    auto atlas = gridAtlas(pf::Texture::fromColor(32, 32, 0xffffff, 1.0, 1.5));
    auto cell = atlas->getTexture("cell3");
    ASSERT_TRUE(cell);
    EXPECT_DOUBLE_EQ(cell->width(), 16.0);
    EXPECT_DOUBLE_EQ(cell->nativeWidth(), 24.0);
    pf::Point uv = cell->rootUV(0, 0);
    EXPECT_DOUBLE_EQ(uv.x, 0.5);
    EXPECT_DOUBLE_EQ(uv.y, 0.5);
    EXPECT_EQ(atlas->getTexture("missing"), nullptr);
    EXPECT_EQ(atlas->getNames("cell").size(), 4u);
}
