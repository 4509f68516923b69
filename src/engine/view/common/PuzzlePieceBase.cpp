/*
 * Draws one jigsaw piece and keeps what it has drawn for reuse. init works out the piece's cell,
 * texture mapping and pivot, then redraw runs shadow, fill, highlight strokes and bevel in that
 * order. The fill and strokes are vector shapes that are built once and afterwards only rotated,
 * until clearStrokesAndFillCaches drops them; bevels and lifted shadows are images chosen by side
 * kind. Side kinds and bevelRenderSides are indexed by the piece's own sides, while the image
 * slots go by screen side, and shiftSideByPieceRotation links the two.
 */
#include "engine/view/common/PuzzlePieceBase.h"

#include <cmath>

#include "engine/model/GameAssets.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/vector/Graphics.h"
#include "platform/vector/VectorShaders.h"

std::shared_ptr<PuzzlePieceBase::TextureMap> PuzzlePieceBase::bevelTextures;
std::shared_ptr<PuzzlePieceBase::TextureMap> PuzzlePieceBase::shadowTextures;
std::shared_ptr<pf::Shader> PuzzlePieceBase::vs_standard;
std::shared_ptr<pf::Shader> PuzzlePieceBase::ps_texture;
std::shared_ptr<pf::Shader> PuzzlePieceBase::ps_vertexColor;
std::shared_ptr<pf::Shader> PuzzlePieceBase::ps_antiAliased_shadow;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The alpha that the shadow images of a lifted piece fade in to.
constexpr double kShadowAlpha = 0.5;
constexpr double kShadowFade = 0.15;

// Hands an outline trace to the display list's path drawer.
class DrawerSink : public PieceOutline::Sink {
public:
    explicit DrawerSink(pf::Graphics& d) : d_(d) {}
    void lineTo(double x, double y) override { d_.lineTo(x, y); }
    void quadraticTo(double cx, double cy, double x, double y, double tol) override { d_.curveTo(cx, cy, x, y, tol); }
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y, double tol) override {
        d_.cubicCurveTo(c1x, c1y, c2x, c2y, x, y, tol);
    }

private:
    // Borrowed: createConnector makes the sink on the stack for a single trace, so it cannot
    // outlive the piece's graphics.
    pf::Graphics& d_;
};

// Gives null for a missing map as well as a missing key. The callers that change an existing
// image's texture test for this and keep the texture it has.
std::shared_ptr<pf::Texture> textureOf(const std::shared_ptr<PuzzlePieceBase::TextureMap>& map, const std::string& key) {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : it->second;
}

}  // namespace

PuzzlePieceBase::PuzzlePieceBase(std::shared_ptr<pf::DisplayObjectContainer> content)
    : contentContainer(std::move(content)) {
    // A plain pointer to where the fill goes; contentContainer holds the shared ownership that
    // keeps a separate container alive.
    container = contentContainer ? contentContainer.get() : this;
    bevelContainer = std::make_shared<pf::Sprite>();
    shadowLayer_ = std::make_shared<pf::Sprite>();
    addChild(shadowLayer_);
    graphics = std::make_unique<pf::Graphics>(*container);
    // The first piece prepares the drawing pool and all four shaders; vs_standard alone tells
    // whether that has been done.
    if (!vs_standard) {
        pf::Graphics::preparePool(8000);
        vs_standard = pf::Shader::standardVertex();
        ps_texture = pf::Shader::textureFragment();
        ps_vertexColor = pf::Shader::vertexColorFragment();
        ps_antiAliased_shadow = pf::VectorShaders::antiAliasedStroke(1, 0.5);
    }
    // Each piece has its own flat and shadow materials because drawFill and drawShadow write
    // colour and alpha into them; shared ones would recolour other pieces.
    flatMaterial = pf::Material::create(vs_standard, ps_vertexColor);
    shadowMaterial = pf::Material::create(vs_standard, ps_antiAliased_shadow);
}

PuzzlePieceBase::~PuzzlePieceBase() = default;

// Size and texture must be known before the material, pivot and outline are made, hence
// preparePieceForDraw first. A piece being reused needs clearStrokesAndFillCaches beforehand,
// since redraw keeps any cached fill and strokes of the earlier cut.
void PuzzlePieceBase::init(int _pieceIndex, const std::string& texture, bool, int columns, int rows,
                           const std::array<int, 4>& _pieceConfig, bool isOff,
                           std::shared_ptr<pf::Texture> renderTexture) {
    pieceConfig = _pieceConfig;
    pieceIndex = _pieceIndex;
    textureName = texture;
    preparePieceForDraw(_pieceIndex, texture, columns, rows, std::move(renderTexture));
    materialTextured = pf::Material::create(vs_standard, ps_texture);
    texturedMaterial = materialTextured;
    materialTextured->setTexture(0, puzzleTexture);
    // The pivot is kept on whole units: a piece 75 wide gets 37. drawFill adds the half back for
    // the fill's own pivot.
    setPivotX(std::trunc(pieceWidth * 0.5));
    setPivotY(std::trunc(pieceHeight * 0.5));
    // Height over width: a cell 100 wide and 80 high gives 0.8. A zero height falls back to 1.
    ratioScale = pieceHeight > 0 ? 1 / (pieceWidth / pieceHeight) : 1;
    redraw(isOff);
}

void PuzzlePieceBase::preparePieceForDraw(int _pieceIndex, const std::string& texture, int columns, int rows,
                                          std::shared_ptr<pf::Texture> renderTexture) {
    if (columns <= 0) columns = 1;
    if (rows <= 0) rows = 1;
    // Cells are numbered row by row: index 7 with 5 columns is column 2, row 1.
    const int column = _pieceIndex % columns;
    const int row = _pieceIndex / columns;
    puzzleTexture = renderTexture ? renderTexture : GameAssets::texture(texture);
    const double tw = puzzleTexture->width();
    const double th = puzzleTexture->height();
    // A local point maps to the cell's place in the texture, then through the texture's own mapping
    // into its backing store (which may be larger, or shared with another texture).
    uvMatrix.identity();
    // The shift is in texture pixels, so it has to come before the scaling to 0..1. In a texture
    // 500 wide with 5 columns, local x = 50 in column 2 becomes 250, then 0.5.
    uvMatrix.translate(tw * column / columns, th * row / rows);
    uvMatrix.scale(tw > 0 ? 1 / tw : 1, th > 0 ? 1 / th : 1);
    uvMatrix.concat(puzzleTexture->uvTransform());
    pieceWidth = tw / columns;
    pieceHeight = th / rows;
}

void PuzzlePieceBase::redraw(bool isOff) {
    drawTexturedShadow();
    drawFill(isOff);
    drawHighlightStroke();
    if (bevelTextures) drawTexturedBevel(isOff);
    updateBevelRatioScale();
}

void PuzzlePieceBase::createConnector(int sideId, int typeId) {
    DrawerSink sink(*graphics);
    PieceOutline::traceSide(sink, sideId, typeId, pieceWidth, pieceHeight);
}

void PuzzlePieceBase::drawFill(bool isOff) {
    // A cached fill is used as it is, so isOff and a new material or uvMatrix take effect only
    // after clearCachedTextureFill.
    if (cachedTextureFill) {
        container->addChild(cachedTextureFill);
        return;
    }
    flatMaterial->setColor(offColor);
    flatMaterial->setAlpha(offAlpha);
    // Each side continues from the end of the one before, so a single moveTo is enough for the
    // closed outline.
    graphics->moveTo(0, 0);
    cachedTextureFill = graphics->beginMaterialFill(isOff ? flatMaterial : texturedMaterial, uvMatrix);
    for (int side = SIDE_TOP; side <= SIDE_LEFT; ++side) createConnector(side, pieceConfig[size_t(side)]);
    graphics->endFill();
    if (cachedTextureFill) {
        // Pivot and position get the same point, so the fill stays in place when unrotated and
        // turns about its middle. For a piece 75 wide that is 37 + 0.5 = 37.5.
        const double px = pivotX() + 0.5;
        const double py = pivotY() + 0.5;
        cachedTextureFill->setPivotX(px);
        cachedTextureFill->setPivotY(py);
        cachedTextureFill->setPosition(px, py);
        cachedTextureFill->setRotation(_pieceRotation * kPi / 2);
        container->addChild(cachedTextureFill);
    }
}

// Updates the bevel image of one screen side. Two texture families serve all four sides: "top" is
// turned and mirrored for the left, "right" for the bottom. Left and top take the configured blend
// mode and alpha as the lit edges; right and bottom keep the image's defaults.
void PuzzlePieceBase::applyBevelSide(int screen) {
    const int own = shiftSideByPieceRotation(screen);
    std::shared_ptr<pf::Image>* slot = nullptr;
    const char* family = "top";
    double turn = 0;
    double offX = 1, offY = 2;
    double sx = visualScale, sy = visualScale;
    bool light = true;
    switch (screen) {
        case SIDE_LEFT:
            slot = &leftBevelImg;
            turn = -kPi / 2;
            offX = 2;
            offY = 1;
            sx = -visualScale;
            break;
        case SIDE_TOP:
            slot = &topBevelImg;
            break;
        case SIDE_RIGHT:
            slot = &rightBevelImg;
            family = "right";
            light = false;
            break;
        default:
            slot = &bottomBevelImg;
            family = "right";
            turn = kPi / 2;
            offX = 2;
            offY = 1;
            sy = -visualScale;
            light = false;
            break;
    }
    auto& img = *slot;
    // The image is set up again only when the open flag of the piece's own side has changed. A
    // turn alone does not change the flags, so forceBevelUpdate has to run before the redraw for
    // the images to take the kinds now facing each screen side.
    if (lastBevelRenderSides[own] != bevelRenderSides[own]) {
        // Above 0 means the side is open; 0 means a neighbour adjoins it and the edge shows no
        // bevel.
        if (bevelRenderSides[own] > 0) {
            if (!img) {
                img = std::make_shared<pf::Image>(textureOf(bevelTextures, std::string(family) + "_straight"));
                img->setRotation(turn);
                if (light) {
                    img->setBlendMode(texturedBevelBlendMode);
                    img->setAlpha(texturedBevelAlpha);
                }
            }
            bevelContainer->addChild(img);
            img->setVisible(true);
            const char* kind = isMale(screen) ? "_male" : isFemale(screen) ? "_female" : "_straight";
            if (auto t = textureOf(bevelTextures, std::string(family) + kind)) img->setTexture(t);
            // The size must follow the texture just set, whose dimensions differ by kind; the
            // pivot below is then put at that texture's centre.
            img->readjustSize();
            img->setPosition(pivotX() + offX, pivotY() + offY);
            img->setScaleX(sx);
            img->setScaleY(sy);
            img->setPivotX(img->texture() ? img->texture()->width() / 2 : 0);
            img->setPivotY(img->texture() ? img->texture()->height() / 2 : 0);
        } else if (img) {
            img->setVisible(false);
        }
    } else if (img) {
        // Nothing changed, so the image keeps its texture and its visibility, hidden ones
        // included.
        bevelContainer->addChild(img);
    }
}

void PuzzlePieceBase::drawTexturedBevel(bool) {
    // Leaves lastBevelRenderSides untouched, so changes made meanwhile are still picked up once
    // bevelStroke is on.
    if (!bevelStroke) return;
    for (int screen : {SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM}) applyBevelSide(screen);
    // Comes after all four sides because the pivot is derived from the bounds of the images just
    // placed.
    updateBevelPivot();
    lastBevelRenderSides = bevelRenderSides;
}

// Turns the cached parts without redrawing them. Keep val within 0 to 3, as updateBevelRatioScale
// compares it with exactly 0 and 2.
int PuzzlePieceBase::set_pieceRotation(int val) {
    _pieceRotation = val;
    updateBevelRatioScale();
    const double angle = val * kPi / 2;
    // The bevels are painted into the picture's texture, which the fill then turns by angle.
    // Turning them back by the same angle keeps the lit edges at the left and top of the screen.
    bevelContainer->setRotation(-angle);
    updateBevelPivot();
    if (cachedTextureFill) cachedTextureFill->setRotation(angle);
    // drawHighlightStroke makes the four strokes together, so the top one stands for the whole
    // set.
    if (cachedHighlightStrokes[SIDE_TOP])
        for (auto& s : cachedHighlightStrokes)
            if (s) s->setRotation(angle);
    return val;
}

// Fits the bevels to a cell that is not square. At 0 and 2 the container's Y axis runs along the
// cell's height and takes the ratio; at a quarter turn its X axis does. A ratio of 0.8 is applied
// as 0.78.
void PuzzlePieceBase::updateBevelRatioScale() {
    if (_pieceRotation == 0 || _pieceRotation == 2) {
        bevelContainer->setScaleY(ratioScale - 0.02);
        bevelContainer->setScaleX(1);
    } else {
        bevelContainer->setScaleX(ratioScale - 0.02);
        bevelContainer->setScaleY(1);
    }
}

void PuzzlePieceBase::updateBevelPivot() {
    static const double offsets[4][2] = {{0, 0}, {-3, -1}, {-4, -3}, {0, -4}};
    // Brings negative and large turns into 0..3 for the table: -1 becomes 3.
    const int r = ((_pieceRotation % 4) + 4) % 4;
    bevelOffsetX = offsets[r][0];
    bevelOffsetY = offsets[r][1];
    // Measured in the container's own space, so its current rotation and scale do not affect the
    // result.
    const pf::Rectangle b = bevelContainer->bounds(bevelContainer.get());
    bevelContainer->setPivotX(b.x + b.width / 2 + bevelOffsetX * visualScale);
    bevelContainer->setPivotY(b.y + b.height / 2 + bevelOffsetY * visualScale);
}

void PuzzlePieceBase::forceBevelUpdate() {
    // For whole numbers 1 - flag never equals flag, so the next drawTexturedBevel sees every side
    // as changed.
    for (int i = 0; i < 4; ++i) lastBevelRenderSides[size_t(i)] = 1 - bevelRenderSides[size_t(i)];
}

// Marks every side as open and the last drawn state as its opposite, so the next bevel drawing
// sets up all four images.
void PuzzlePieceBase::resetBevelRenderSides() {
    bevelRenderSides = {1, 1, 1, 1};
    lastBevelRenderSides = {0, 0, 0, 0};
}

// Prepares the piece for a new cut: the next redraw traces the fill and the highlight strokes
// afresh. The bevel and shadow images are kept, as they only swap textures.
void PuzzlePieceBase::clearStrokesAndFillCaches() {
    set_pieceRotation(0);
    graphics->clear();
    for (auto& s : cachedShadowStrokes) s = nullptr;
    for (auto& s : cachedHighlightStrokes) {
        if (s) {
            s->removeFromParent(true);
            s = nullptr;
        }
    }
    clearCachedTextureFill();
}

void PuzzlePieceBase::clearCachedTextureFill() {
    if (cachedTextureFill) {
        cachedTextureFill->removeFromParent(true);
        cachedTextureFill = nullptr;
    }
}

pf::DisplayObject* PuzzlePieceBase::hitTest(const pf::Point& p, bool forTouch) {
    // Only touches are refused by a hidden or untouchable piece; the plain override passes false
    // and still hits it.
    if (forTouch && (!visible() || !touchable())) return nullptr;
    if (p.x < 0 || p.y < 0 || p.x > pieceWidth || p.y > pieceHeight) return nullptr;
    return this;
}

// Only the alpha is tweened: an image faded to 0 stays in the shadow layer, which is why
// castsShadow also looks at its visible area.
void PuzzlePieceBase::fadeShadow(const std::shared_ptr<pf::Image>& img, double alpha) {
    pf::TweenOptions o;
    o.transition = "easeOutSine";
    pf::Juggler::main().tween(img, kShadowFade, o)->fadeTo(alpha);
}

void PuzzlePieceBase::drawTexturedShadow() {
    if (!dropShadow) {
        if (rightShadowImg) fadeShadow(rightShadowImg, 0);
        if (bottomShadowImg) fadeShadow(bottomShadowImg, 0);
        return;
    }
    // The bottom shadow uses the "right" textures too, turned a quarter and mirrored below.
    auto kindKey = [this](int screen) {
        return isFemale(screen) ? "right_female" : isMale(screen) ? "right_male" : "right_straight";
    };
    // Only open sides cast a shadow; the flag is looked up for whichever of the piece's own sides
    // now faces right.
    if (bevelRenderSides[shiftSideByPieceRotation(SIDE_RIGHT)] > 0) {
        if (!rightShadowImg) {
            rightShadowImg = std::make_shared<pf::Image>(textureOf(shadowTextures, "right_straight"));
            rightShadowImg->alignPivot();
            // Starts invisible so that the first lift fades in like later ones.
            rightShadowImg->setAlpha(0);
        }
        rightShadowImg->setPosition(pivotX() + 1, pivotY() + 2);
        rightShadowImg->setScaleX(visualScale);
        rightShadowImg->setScaleY(visualScale);
        shadowLayer_->addChild(rightShadowImg);
        rightShadowImg->setVisible(true);
        fadeShadow(rightShadowImg, kShadowAlpha);
        if (auto t = textureOf(shadowTextures, kindKey(SIDE_RIGHT))) rightShadowImg->setTexture(t);
        rightShadowImg->readjustSize();
    } else if (rightShadowImg) {
        fadeShadow(rightShadowImg, 0);
    }
    if (bevelRenderSides[shiftSideByPieceRotation(SIDE_BOTTOM)] > 0) {
        if (!bottomShadowImg) {
            bottomShadowImg = std::make_shared<pf::Image>(textureOf(shadowTextures, "right_straight"));
            bottomShadowImg->setRotation(kPi / 2);
            bottomShadowImg->setAlpha(0);
        }
        shadowLayer_->addChild(bottomShadowImg);
        bottomShadowImg->setVisible(true);
        fadeShadow(bottomShadowImg, kShadowAlpha);
        if (auto t = textureOf(shadowTextures, kindKey(SIDE_BOTTOM))) bottomShadowImg->setTexture(t);
        bottomShadowImg->readjustSize();
        bottomShadowImg->setPosition(pivotX() + 2, pivotY() + 2);
        bottomShadowImg->setScaleX(visualScale);
        bottomShadowImg->setScaleY(-visualScale);
        // Runs after the texture and size are set, so the pivot fits the kind now shown.
        bottomShadowImg->alignPivot();
    } else if (bottomShadowImg) {
        fadeShadow(bottomShadowImg, 0);
    }
}

bool PuzzlePieceBase::castsShadow() const {
    // True from the moment of lifting, even while the images are still at alpha 0.
    if (dropShadow) return true;
    for (const auto& img : {rightShadowImg, bottomShadowImg})
        if (img && img->parent() == shadowLayer_.get() && img->hasVisibleArea()) return true;
    return false;
}

void PuzzlePieceBase::renderShadow(pf::Painter& painter) { renderChild(painter, *shadowLayer_); }

void PuzzlePieceBase::render(pf::Painter& painter) {
    // Indexed, as the container's own drawing is, since a child's drawing may change the list.
    for (size_t i = 0; i < children().size(); ++i) {
        const auto& child = children()[i];
        // With the flag set, the caller has already drawn this layer through renderShadow; drawing
        // it here again would darken the shadow twice.
        if (!(shadowDrawnApart_ && child == shadowLayer_)) renderChild(painter, *child);
    }
}

// Builds one stroke for each of the piece's own sides, each with its own moveTo so that it is a
// separate object that can be shown alone.
void PuzzlePieceBase::drawHighlightStroke() {
    if (cachedHighlightStrokes[SIDE_TOP]) return;
    for (int side = SIDE_TOP; side <= SIDE_LEFT; ++side) {
        const PieceOutline::Point start = PieceOutline::startCorner(side, pieceWidth, pieceHeight);
        graphics->moveTo(start.x, start.y);
        std::shared_ptr<pf::DisplayObject> stroke = graphics->lineStyle(strokeThickness, flatMaterial);
        createConnector(side, pieceConfig[size_t(side)]);
        graphics->endStroke();
        if (stroke) {
            stroke->setPivotX(pivotX());
            stroke->setPivotY(pivotY());
            stroke->setRotation(_pieceRotation * kPi / 2);
            // The strokes are kept in the cache but off the display list, so they show only when
            // something adds them.
            stroke->removeFromParent(false);
        }
        cachedHighlightStrokes[size_t(side)] = stroke;
    }
    graphics->endStroke();
}

// The vector counterpart of drawTexturedShadow; redraw does not call it. It strokes the outline of
// the open right and bottom screen sides with the anti-aliased material.
void PuzzlePieceBase::drawShadow(bool) {
    if (!dropShadow) {
        for (auto& s : cachedShadowStrokes)
            if (s) s->setVisible(false);
        return;
    }
    shadowMaterial->setColor(dropShadowColor);
    shadowMaterial->setAlpha(dropShadowAlpha);
    shadowMaterial->setPremultipliedAlpha(dropShadowPremultipliedAlpha);
    for (int screen : {SIDE_RIGHT, SIDE_BOTTOM}) {
        const int own = shiftSideByPieceRotation(screen);
        if (bevelRenderSides[size_t(own)] <= 0) continue;
        auto& s = cachedShadowStrokes[size_t(screen)];
        if (s) {
            // A stroke made earlier is only shown again, with the side kind it was traced with,
            // until clearStrokesAndFillCaches drops it.
            s->setVisible(true);
            continue;
        }
        const PieceOutline::Point start = PieceOutline::startCorner(screen, pieceWidth, pieceHeight);
        graphics->moveTo(start.x, start.y);
        s = graphics->lineStyle(dropShadowThickness, shadowMaterial);
        // The place comes from the screen side but the kind from the piece's own side facing
        // there, so the stroke needs no rotation.
        createConnector(screen, pieceConfig[size_t(own)]);
        graphics->endStroke();
    }
    graphics->endStroke();
    // With the default offsets and a height of 100, the right stroke lands at (2, 3) and the
    // bottom one at (3, 2).
    if (auto& r = cachedShadowStrokes[SIDE_RIGHT]) r->setPosition(dropShadowOffX, dropShadowOffY + 0.01 * pieceHeight);
    if (auto& b = cachedShadowStrokes[SIDE_BOTTOM]) b->setPosition(dropShadowOffX + 0.01 * pieceHeight, dropShadowOffY);
}
