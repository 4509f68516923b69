#include "BoardFixture.h"

#include <cmath>

#include "platform/render/Texture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// A lone piece on a texture of its own, with the game's bevel and shadow art when it is baked.
class PuzzlePieceBaseTest : public BoardFixture {
protected:
    std::shared_ptr<PuzzlePiece> make(double w, double h, std::array<int, 4> cut) {
        auto p = std::make_shared<PuzzlePiece>();
        p->init({.cut = cut, .renderTexture = pf::Texture::fromColor(w, h, 0x336699)});
        return p;
    }
    static std::shared_ptr<pf::Texture> art(const std::shared_ptr<PuzzlePieceBase::TextureMap>& map,
                                            const std::string& key) {
        return map->at(key);
    }
};

TEST_F(PuzzlePieceBaseTest, HitTestIsTheClosedCellRectangle) {
    auto p = make(80, 60, {0, 1, 0, 0});
    EXPECT_EQ(p->hitTest({80, 60}), p.get());
    EXPECT_EQ(p->hitTest({0, 0}), p.get());
    EXPECT_EQ(p->hitTest({-0.01, 5}), nullptr);
    EXPECT_EQ(p->hitTest({1.2 * 80, 0.5 * 60}), nullptr);  // inside the right tab
    EXPECT_EQ(p->hitTest({10, 10}, true), nullptr);      // the board's pieces take no touches
}

TEST_F(PuzzlePieceBaseTest, PivotIsTheWholeHalfCellAndTheFillTurnsHalfAPointFurther) {
    auto p = make(97, 60, {0, 0, 0, 0});
    EXPECT_EQ(p->pivotX(), 48);
    EXPECT_EQ(p->pivotY(), 30);
    ASSERT_TRUE(p->cachedTextureFill);
    EXPECT_EQ(p->cachedTextureFill->pivotX(), 48.5);
    EXPECT_EQ(p->cachedTextureFill->x(), 48.5);
}

TEST_F(PuzzlePieceBaseTest, RotationTurnsFillAndStrokesAndTurnsTheBevelsBack) {
    auto p = make(60, 60, {1, 2, 1, 2});
    EXPECT_EQ(p->ratioScale, 1);
    EXPECT_DOUBLE_EQ(p->bevelContainer->scaleY(), 0.98);
    p->set_pieceRotation(2);
    EXPECT_DOUBLE_EQ(p->cachedTextureFill->rotation(), kPi);
    EXPECT_DOUBLE_EQ(std::abs(p->bevelContainer->rotation()), kPi);
    for (auto& s : p->cachedHighlightStrokes) EXPECT_DOUBLE_EQ(s->rotation(), kPi);
    EXPECT_EQ(p->bevelOffsetX, -4);
    EXPECT_EQ(p->bevelOffsetY, -3);
    EXPECT_DOUBLE_EQ(p->bevelContainer->scaleY(), p->ratioScale - 0.02);
    p->set_pieceRotation(1);
    EXPECT_DOUBLE_EQ(p->bevelContainer->scaleX(), p->ratioScale - 0.02);
    EXPECT_EQ(p->bevelContainer->scaleY(), 1);
}

TEST_F(PuzzlePieceBaseTest, TurnedPieceTakesTheBevelArtOfTheSideThatNowFacesEachScreenSide) {
    // Own sides: top a tab, right a blank, bottom straight, left a tab.
    auto p = make(60, 60, {1, 2, 0, 1});
    auto& bevels = PuzzlePieceBase::bevelTextures;
    EXPECT_EQ(p->rightBevelImg->texture(), art(bevels, "right_female"));
    p->set_pieceRotation(1);
    p->forceBevelUpdate();
    p->redraw();
    // The own top (a tab) faces right, the own bottom (straight) faces left.
    EXPECT_EQ(p->rightBevelImg->texture(), art(bevels, "right_male"));
    EXPECT_EQ(p->leftBevelImg->texture(), art(bevels, "top_straight"));
    // A closed side hides its image; opened again, it shows the art for the side facing it.
    p->bevelRenderSides[PuzzlePieceBase::SIDE_TOP] = 0;
    p->redraw();
    EXPECT_FALSE(p->rightBevelImg->visible());
    p->bevelRenderSides[PuzzlePieceBase::SIDE_TOP] = 1;
    p->redraw();
    EXPECT_TRUE(p->rightBevelImg->visible());
    EXPECT_EQ(p->rightBevelImg->texture(), art(bevels, "right_male"));
    // A redraw with nothing changed re-adds the images in the order left, top, right, bottom.
    p->redraw();
    const auto& c = *p->bevelContainer;
    ASSERT_EQ(c.numChildren(), 4);
    EXPECT_EQ(c.getChildAt(0), p->leftBevelImg);
    EXPECT_EQ(c.getChildAt(3), p->bottomBevelImg);
}

TEST_F(PuzzlePieceBaseTest, ShadowImagesFollowTheSidesFacingRightAndBottom) {
    auto p = make(60, 60, {1, 2, 0, 1});
    p->redraw();
    EXPECT_FALSE(p->rightShadowImg);  // never lifted, no shadow images
    auto& shadows = PuzzlePieceBase::shadowTextures;
    p->dropShadow = true;
    p->redraw();
    ASSERT_TRUE(p->rightShadowImg && p->bottomShadowImg);
    EXPECT_EQ(p->rightShadowImg->texture(), art(shadows, "right_female"));
    EXPECT_EQ(p->bottomShadowImg->texture(), art(shadows, "right_straight"));
    p->set_pieceRotation(1);
    p->redraw();
    EXPECT_EQ(p->rightShadowImg->texture(), art(shadows, "right_male"));     // own top
    EXPECT_EQ(p->bottomShadowImg->texture(), art(shadows, "right_female"));  // own right
    // Lowered during the fade-in: it ends transparent.
    p->dropShadow = false;
    p->redraw();
    step(0.3);
    EXPECT_EQ(p->rightShadowImg->alpha(), 0);
    EXPECT_EQ(p->bottomShadowImg->alpha(), 0);
}

TEST_F(PuzzlePieceBaseTest, HighlightStrokesAreBuiltOncePerResetAndNotShown) {
    auto p = make(60, 60, {1, 2, 0, 1});
    const auto first = p->cachedHighlightStrokes;
    for (auto& s : first) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->parent(), nullptr);
        EXPECT_EQ(s->pivotX(), p->pivotX());
    }
    p->redraw();
    EXPECT_EQ(p->cachedHighlightStrokes, first);
    p->clearStrokesAndFillCaches();
    EXPECT_FALSE(p->cachedTextureFill);
    p->pieceConfig = {0, 0, 0, 0};
    p->redraw();
    for (int i = 0; i < 4; ++i) EXPECT_NE(p->cachedHighlightStrokes[size_t(i)], first[size_t(i)]);
}
