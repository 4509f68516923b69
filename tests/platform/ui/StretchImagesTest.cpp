/*
 * Checks where three stretchable images place their vertices after setSize. Most checks reduce a
 * mesh to its distinct coordinates and compare them with the expected cuts; the first test also
 * draws a panel and reads pixels back. The framed texture serves both ways, since its colours show
 * which part of the picture landed where.
 */
#include "HeadlessStage.h"

#include "platform/render/Texture.h"
#include "platform/ui/Scale3Image.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/TiledImage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A 30 by 30 texture: a 10-pixel red frame around a green centre.
std::shared_ptr<pf::Texture> framed() {
    std::vector<uint8_t> px(30 * 30 * 4);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Pixels 0 to 9 and 20 to 29 are frame, which matches the grid Rectangle(10, 10, 10,
            // 10) used below.
            const bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
            uint8_t* p = &px[size_t(y * 30 + x) * 4];
            p[0] = frame ? 255 : 0;
            p[1] = frame ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    return pf::Texture::fromPixels(30, 30, px.data());
}

// Vertices shared by a column fall together in the set, so its size also tells how many distinct
// cuts there are.
std::set<float> xsOf(const pf::Mesh& m) {
    std::set<float> xs;
    for (const auto& v : m.vertices()) xs.insert(v.x);
    return xs;
}

TEST(StretchImages, Scale9KeepsItsFrameAndStretchesItsCentre) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    auto panel = hs.stage().addChild(std::make_shared<pf::Scale9Image>(framed(), pf::Rectangle(10, 10, 10, 10)));
    EXPECT_DOUBLE_EQ(panel->width(), 30);
    panel->setSize(300, 100);
    panel->setPosition(100, 100);
    EXPECT_EQ(xsOf(*panel), (std::set<float>{0, 10, 290, 300}));
    hs.step();
    EXPECT_TRUE(hs.pixelNear(105, 150, 0xff0000, 8));  // left edge: 10 points, not stretched
    EXPECT_TRUE(hs.pixelNear(395, 150, 0xff0000, 8));
    // The panel starts at x 100. Plain tenfold stretching would carry the red edge to 200, so
    // green at 130 shows it stayed 10 wide.
    EXPECT_TRUE(hs.pixelNear(130, 150, 0x00ff00, 8));
    EXPECT_TRUE(hs.pixelNear(250, 105, 0xff0000, 8));
    EXPECT_TRUE(hs.pixelNear(250, 150, 0x00ff00, 8));

    // Narrower than its two edges: the edges shrink together and the centre vanishes.
    panel->setSize(10, 100);
    // The edges want 20 points and get 10, so each is halved to 5 and both inner cuts meet there.
    EXPECT_EQ(xsOf(*panel), (std::set<float>{0, 5, 10}));
    // textureScale grows the fixed parts; a grid outside the texture is pulled in.
    pf::Scale9Image big(framed(), pf::Rectangle(10, 10, 10, 10), 2.0);
    EXPECT_DOUBLE_EQ(big.width(), 60);
    big.setSize(100, 60);
    EXPECT_EQ(xsOf(big), (std::set<float>{0, 20, 80, 100}));
    pf::Scale9Image odd(framed(), pf::Rectangle(25, -5, 40, 10));
    // The grid's 25 to 65 is cut to 25 to 30, which leaves no right edge.
    EXPECT_EQ(xsOf(odd), (std::set<float>{0, 25, 30}));
}

TEST(StretchImages, Scale3StretchesOnlyItsMiddleAlongItsDirection) {
    pf::Scale3Image bar(framed(), 10, 10, pf::Scale3Image::HORIZONTAL);
    bar.setSize(200, 40);
    EXPECT_EQ(xsOf(bar), (std::set<float>{0, 10, 190, 200}));
    pf::Scale3Image column(framed(), 5, 20, pf::Scale3Image::VERTICAL, 2.0);
    column.setSize(30, 100);
    std::set<float> ys;
    for (const auto& v : column.vertices()) ys.insert(v.y);
    // The 30-pixel height splits into 5, 20 and 5; at scale 2 both ends take 10 points and the
    // middle the other 80.
    EXPECT_EQ(ys, (std::set<float>{0, 10, 90, 100}));
    EXPECT_EQ(xsOf(column), (std::set<float>{0, 30}));
}

TEST(StretchImages, TiledImagesRepeatAndCutTheLastTiles) {
    pf::TiledImage tiles(pf::Texture::fromColor(25, 25, 0x3366cc));
    tiles.setSize(60, 30);
    // 60 / 25 needs three columns and 30 / 25 two rows, with four vertices per tile.
    EXPECT_EQ(tiles.numVertices(), 6 * 4);
    float maxU = 0;
    for (const auto& v : tiles.vertices())
        if (v.x == 60.0f) maxU = std::max(maxU, v.u);
    // The last column is 10 of 25 points wide, so its texture is cut at 0.4.
    EXPECT_NEAR(maxU, tiles.texture()->rootUV(0.4, 0).x, 1e-5);
    tiles.setSize(0, 30);
    EXPECT_EQ(tiles.numVertices(), 0);
}

}  // namespace
