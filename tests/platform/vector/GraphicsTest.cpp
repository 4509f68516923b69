#include "HeadlessStage.h"

#include "platform/anim/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/vector/AnimatedUVMaterial.h"
#include "platform/vector/Graphics.h"
#include "platform/vector/Shape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double area(const pf::Mesh& m) {
    double sum = 0;
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

TEST(Graphics, FillsAndStrokesBecomeChildrenOfTheirOwnAndClearTakesThemOut) {
    auto content = std::make_shared<pf::Sprite>();
    pf::Graphics g(*content);
    auto picture = std::make_shared<pf::Material>(pf::ShaderProgram::texture());
    pf::Matrix uv;
    uv.scale(1.0 / 200, 1.0 / 100);
    g.moveTo(0, 0);
    auto fill = g.beginMaterialFill(picture, uv);
    // A cell with one bulging side: the curve's area adds to the square's.
    g.lineTo(100, 0);
    g.cubicCurveTo(140, 30, 140, 70, 100, 100, 0.4);
    g.lineTo(0, 100);
    g.lineTo(0, 0);
    fill->setPivotX(50);  // the caller may place the fill before ending it
    g.endFill();
    EXPECT_EQ(g.currentFill(), nullptr);
    EXPECT_EQ(fill->parent(), content.get());
    EXPECT_EQ(fill->material(), picture);
    // The true area is 12040; the cut may lose at most the tolerance times the curve's length.
    EXPECT_NEAR(area(*fill), 12040, 0.4 * 130);
    EXPECT_LT(area(*fill), 12040);
    for (const auto& v : fill->vertices()) {
        EXPECT_FLOAT_EQ(v.u, v.x / 200);
        EXPECT_FLOAT_EQ(v.v, v.y / 100);
    }

    auto stroke = g.lineStyle(3.0);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    EXPECT_NEAR(stroke->bounds(stroke.get()).height, 3.0, 1e-6);  // built on demand, without endStroke
    g.endStroke();
    EXPECT_EQ(content->numChildren(), 2);

    // The caller may take a stroke out itself; clear still forgets everything it drew.
    stroke->removeFromParent();
    g.clear();
    EXPECT_EQ(content->numChildren(), 0);
    EXPECT_TRUE(g.drawn().empty());
    EXPECT_EQ(g.pen().x, 0);
}

TEST(Graphics, RectanglesCloseWithSquareOrRoundedCorners) {
    auto shape = std::make_shared<pf::Shape>();
    auto& g = shape->graphics();
    auto square = g.lineStyle(8);
    g.drawRect(0, 0, 200, 100);
    square->build();
    // A closed outline of thickness 8: the band between 208 x 108 and 192 x 92.
    EXPECT_NEAR(area(*square), 208 * 108 - 192 * 92, 1e-2);

    g.clear();
    auto round = g.lineStyle(8);
    g.drawRoundRect(0, 0, 200, 100, 20);
    round->build();
    const auto b = round->bounds(round.get());
    EXPECT_NEAR(b.width, 208, 0.1);
    // No stroke point comes near the sharp corner.
    for (const auto& v : round->vertices()) EXPECT_GT(std::hypot(v.x + 4, v.y + 4), 8.0);
    EXPECT_LT(area(*round), 208 * 108 - 192 * 92);
    EXPECT_EQ(shape->numChildren(), 1);

    // A radius larger than the box is cut to half the shorter side; bad numbers are ignored.
    g.clear();
    auto pill = g.lineStyle(2);
    g.drawRoundRect(0, 0, 100, 20, 500);
    g.lineTo(std::nan(""), 3);
    pill->build();
    EXPECT_NEAR(pill->bounds(pill.get()).height, 22, 0.1);
}

TEST(GraphicsOnScreen, FillsAndStrokesDrawBatchedAndTheScrollingStrokeFollowsTheClock) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    auto shape = std::make_shared<pf::Shape>();
    hs.stage().addChild(shape);
    auto& g = shape->graphics();
    for (int i = 0; i < 3; ++i) {
        g.beginFill(0xff0000);
        g.drawRect(10 + i * 100, 10, 80, 80);
        g.endFill();
    }
    g.lineStyle(10, 0x00ff00);
    g.moveTo(10, 200);
    g.lineTo(300, 200);
    g.endStroke();
    hs.step();
    EXPECT_TRUE(hs.pixelNear(50, 50, 0xff0000));
    EXPECT_TRUE(hs.pixelNear(250, 50, 0xff0000));
    EXPECT_TRUE(hs.pixelNear(150, 200, 0x00ff00, 40));  // the middle of the line, fully covered
    EXPECT_TRUE(hs.pixelNear(150, 150, 0x000000));
    // The fills share one draw call; the stroke's shader needs a second.
    EXPECT_EQ(hs.drawCount(), 2);

    auto texture = pf::Texture::fromColor(8, 8, 0xffffff);
    auto scrolling = std::make_shared<pf::AnimatedUVMaterial>(texture, 2.0);
    g.lineStyle(10, scrolling);
    g.moveTo(10, 300);
    g.lineTo(300, 300);
    g.endStroke();
    const double before = scrolling->uOffset();
    hs.step(6);  // 0.1 s at 2 lengths per second
    EXPECT_NEAR(std::fmod(scrolling->uOffset() - before + 1.0, 1.0), 0.2, 1e-6);
    EXPECT_TRUE(hs.pixelNear(150, 300, 0xffffff, 8));
    EXPECT_EQ(hs.drawCount(), 3);

    // After a lost context the stroke shaders and the scrolling material draw again.
    hs.app().loseContext();
    hs.step();
    EXPECT_TRUE(hs.pixelNear(150, 200, 0x00ff00, 40));
    EXPECT_TRUE(hs.pixelNear(150, 300, 0xffffff, 8));
}

}  // namespace
