#pragma once
// The drawn jigsaw piece: its outline traced from the four side kinds of its cut, one textured fill that
// samples its own cell of the picture, the bevel images that the board paints into the picture's
// texture, the shadow images cast while the piece is lifted, four highlight strokes offered to the seam
// flash, and its rotation in quarter turns. The board's subclass owns the game rules; the board owns
// the pieces (through its pool) and places each one's bevel container in a texture canvas.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/view/common/PieceOutline.h"
#include "platform/display/Matrix.h"
#include "platform/display/Sprite.h"

namespace pf {
class Image;
class Texture;
class VectorShape;
class Graphics;
class Material;
class Shader;
class Painter;
}  // namespace pf

class PuzzlePieceBase : public pf::Sprite {
public:
    static constexpr int SIDE_TOP = PieceOutline::SIDE_TOP;
    static constexpr int SIDE_RIGHT = PieceOutline::SIDE_RIGHT;
    static constexpr int SIDE_BOTTOM = PieceOutline::SIDE_BOTTOM;
    static constexpr int SIDE_LEFT = PieceOutline::SIDE_LEFT;
    static constexpr int TYPE_STRAIGHT = PieceOutline::TYPE_STRAIGHT;
    static constexpr int TYPE_MALE = PieceOutline::TYPE_MALE;
    static constexpr int TYPE_FEMALE = PieceOutline::TYPE_FEMALE;

    using TextureMap = std::map<std::string, std::shared_ptr<pf::Texture>>;
    // Filled by the subclass at its first construction; null until then, and then no bevel is drawn.
    static std::shared_ptr<TextureMap> bevelTextures;
    static std::shared_ptr<TextureMap> shadowTextures;
    // Shared by every piece; the board makes the first two again after the graphics context returns.
    static std::shared_ptr<pf::Shader> vs_standard;
    static std::shared_ptr<pf::Shader> ps_texture;
    static std::shared_ptr<pf::Shader> ps_vertexColor;
    static std::shared_ptr<pf::Shader> ps_antiAliased_shadow;

    // Content goes into the given container (a child the subclass adds), else into the piece itself.
    explicit PuzzlePieceBase(std::shared_ptr<pf::DisplayObjectContainer> content = nullptr);
    ~PuzzlePieceBase() override;

    // Sets the piece up for a puzzle and draws it. isCompressed is ignored; the name is only stored
    // when a render texture is given.
    void init(int pieceIndex, const std::string& texture, bool isCompressed, int columns, int rows,
              const std::array<int, 4>& pieceConfig, bool isOff = false,
              std::shared_ptr<pf::Texture> renderTexture = nullptr);
    void preparePieceForDraw(int pieceIndex, const std::string& texture, int columns, int rows,
                             std::shared_ptr<pf::Texture> renderTexture = nullptr);

    void redraw(bool isOff = false);
    void drawFill(bool isOff = false);
    void drawTexturedBevel(bool isOff = false);
    void drawTexturedShadow();
    void drawHighlightStroke();
    void drawShadow(bool isOff = false);
    // An empty hook that the board's turn calls between the rotation and the redraw.
    virtual void redrawShadows() {}

    int get_pieceRotation() const { return _pieceRotation; }
    int set_pieceRotation(int val);
    void setPieceRotation(int val) { set_pieceRotation(val); }
    void updateBevelRatioScale();
    void updateBevelPivot();
    void forceBevelUpdate();
    void resetBevelRenderSides();
    bool get_hasPieceOnTop() const { return bevelRenderSides[SIDE_TOP] == 0; }
    bool get_hasPieceOnRight() const { return bevelRenderSides[SIDE_RIGHT] == 0; }
    bool get_hasPieceOnBottom() const { return bevelRenderSides[SIDE_BOTTOM] == 0; }
    bool get_hasPieceOnLeft() const { return bevelRenderSides[SIDE_LEFT] == 0; }
    void clearStrokesAndFillCaches();
    void clearCachedTextureFill();

    // Continues the path being built from the side's start corner to its end corner.
    void createConnector(int sideId, int typeId);
    static int shiftSideByGivenRotation(int sideId, int givenRotation) {
        return PieceOutline::shiftSideByGivenRotation(sideId, givenRotation);
    }
    int shiftSideByPieceRotation(int sideId) const { return shiftSideByGivenRotation(sideId, _pieceRotation); }
    bool isStraight(int sideId) const { return pieceConfig[shiftSideByPieceRotation(sideId)] == TYPE_STRAIGHT; }
    bool isMale(int sideId) const { return pieceConfig[shiftSideByPieceRotation(sideId)] == TYPE_MALE; }
    bool isFemale(int sideId) const { return pieceConfig[shiftSideByPieceRotation(sideId)] == TYPE_FEMALE; }

    // The closed cell rectangle; tabs, blanks and the rotation are not considered.
    pf::DisplayObject* hitTest(const pf::Point& localPoint) override { return hitTest(localPoint, false); }
    pf::DisplayObject* hitTest(const pf::Point& localPoint, bool forTouch);
    bool set_precisionHitTest(bool value) { return precisionHitTest_ = value; }
    bool get_precisionHitTest() const { return precisionHitTest_; }

    pf::DisplayObjectContainer* container = nullptr;
    std::shared_ptr<pf::DisplayObjectContainer> contentContainer;
    std::unique_ptr<pf::Graphics> graphics;
    std::shared_ptr<pf::Sprite> bevelContainer;

    int pieceIndex = 0;
    std::array<int, 4> pieceConfig{0, 0, 0, 0};
    std::string textureName;
    std::shared_ptr<pf::Texture> puzzleTexture;
    pf::Matrix uvMatrix;
    double pieceWidth = 0;
    double pieceHeight = 0;
    double visualScale = 1;
    double ratioScale = 1;
    int _pieceRotation = 0;

    std::shared_ptr<pf::Material> materialTextured;
    std::shared_ptr<pf::Material> texturedMaterial;
    std::shared_ptr<pf::Material> flatMaterial;
    uint32_t offColor = 0;
    double offAlpha = 1;
    std::shared_ptr<pf::DisplayObject> cachedTextureFill;

    bool bevelStroke = false;
    std::array<int, 4> bevelRenderSides{1, 1, 1, 1};
    std::array<int, 4> lastBevelRenderSides{1, 1, 1, 1};
    std::shared_ptr<pf::Image> leftBevelImg, topBevelImg, rightBevelImg, bottomBevelImg;
    std::string texturedBevelBlendMode = "add";
    double texturedBevelAlpha = 0.68;
    double bevelOffsetX = 0;
    double bevelOffsetY = 0;

    // Shadows and strokes. The shadow images lie in the piece's shadow layer, its first child, so they
    // are drawn under everything else of the piece.
    bool dropShadow = false;
    std::shared_ptr<pf::Image> rightShadowImg, bottomShadowImg;
    double strokeThickness = 3;
    std::array<std::shared_ptr<pf::DisplayObject>, 4> cachedHighlightStrokes{};
    int dropShadowThickness = 7;
    double dropShadowAlpha = 0.5;
    uint32_t dropShadowColor = 0;
    double dropShadowOffX = 2;
    double dropShadowOffY = 2;
    bool dropShadowPremultipliedAlpha = false;
    std::shared_ptr<pf::Material> shadowMaterial;
    std::array<std::shared_ptr<pf::DisplayObject>, 4> cachedShadowStrokes{};

    // Drawing the shadow apart: a layer that draws a row of lifted pieces draws every shadow of the row
    // first (renderShadow, in the piece's own placement) and then the pieces with shadowDrawnApart set,
    // so that the row's shadows and its fills each go to the GPU in one batch. castsShadow: whether the
    // piece is lifted (dropShadow) or a shadow image of it still shows (fading out after a drop).
    bool castsShadow() const;
    void renderShadow(pf::Painter& painter);
    void setShadowDrawnApart(bool apart) { shadowDrawnApart_ = apart; }
    void render(pf::Painter& painter) override;

private:
    void fadeShadow(const std::shared_ptr<pf::Image>& img, double alpha);
    void applyBevelSide(int screenSide);

    bool precisionHitTest_ = false;
    std::shared_ptr<pf::Sprite> shadowLayer_;
    bool shadowDrawnApart_ = false;
};
