/*
 * Paints the pieces' shared texture and their shadow texture from canvases and pieces that are
 * kept between paints. A build goes through setPicture, build and addBevels, and a refresh then
 * draws the two canvases into their halves and the shadow casters into the third texture. The
 * paint steps check that their textures exist, so a repaint that comes after a release does
 * nothing.
 */
#include "game/view/puzzle/parts/PieceTextures.h"

#include "engine/model/GameAssets.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SubTexture.h"

namespace {

// A few points of space between the halves keep the filtering at the odd half's top edge from reaching
// into the even half.
constexpr int kHalfGap = 4;

}  // namespace

PieceTextures::PieceTextures(std::function<const PieceList&()> castsShadow)
    : shadowsMask(std::make_shared<pf::Quad>(100, 100)),
      shadows(GameAssets::emptyImagePlaceholder()),
      renderTextureCanvasEven(std::make_shared<pf::Sprite>()),
      renderTextureCanvasOdd(std::make_shared<pf::Sprite>()),
      castsShadow_(std::move(castsShadow)) {
    // The mask itself stays transparent; it serves only to clip the shadows to the board's
    // rectangle, which build sets.
    shadowsMask->setAlpha(0);
    shadows->setColor(0x000000);
    shadows->setAlpha(0.1);
    shadows->setBlendMode("multiply");
    shadows->setMask(shadowsMask);
}

PieceTextures::~PieceTextures() = default;

// Adding the image puts it on top of its canvas, so a build's bevels must be added after this call
// or the picture would cover them.
void PieceTextures::setPicture(const std::shared_ptr<pf::Texture>& picture, double& width, double& height) {
    if (!puzzleImgEven) {
        puzzleImgEven = std::make_shared<pf::Image>(picture);
        puzzleImgOdd = std::make_shared<pf::Image>(picture);
    } else {
        puzzleImgEven->setTexture(picture);
        puzzleImgEven->readjustSize();
        puzzleImgOdd->setTexture(picture);
        puzzleImgOdd->readjustSize();
    }
    renderTextureCanvasEven->addChild(puzzleImgEven);
    renderTextureCanvasOdd->addChild(puzzleImgOdd);
    width = puzzleImgEven->width();
    height = puzzleImgEven->height();
}

void PieceTextures::build(double W, double H, double boardWidth, double boardHeight, int centreX, int centreY) {
    // Clears the mark of an earlier leaving, so releaseIfHidden spares the new textures until
    // left() is called again.
    leftSinceBuild_ = false;
    // With H = 600 the texture is 1204 high: the even half covers rows 0 to 599 and the odd half
    // starts at 604.
    pieceTextures = std::make_shared<pf::RenderTexture>(int(W), 2 * int(H) + kHalfGap, true, 1.5);
    renderTextureEven = std::make_shared<pf::SubTexture>(pieceTextures, pf::Rectangle(0, 0, int(W), int(H)),
                                                         std::nullopt, false);
    renderTextureOdd = std::make_shared<pf::SubTexture>(
        pieceTextures, pf::Rectangle(0, int(H) + kHalfGap, int(W), int(H)), std::nullopt, false);
    renderTextureShadows = std::make_shared<pf::RenderTexture>(int(1.5 * W), int(1.5 * H), true, 0.5);
    // The image takes the new texture's size before its pivot is centred; in the other order the
    // pivot would be that of the old size.
    shadows->setTexture(renderTextureShadows);
    shadows->readjustSize();
    shadows->alignPivot();
    shadows->setPosition(int(centreX - 10), int(centreY - 12));
    shadowsMask->setPosition(int(centreX - 10), int(centreY - 12));
    shadowsMask->setWidth(boardWidth);
    shadowsMask->setHeight(boardHeight);
    shadowsMask->alignPivot();
}

void PieceTextures::addBevels(PuzzlePiece& piece, int columns) {
    // Indexes run row by row: with 5 columns, index 7 is column 2, row 1, so its centre lies 2.5
    // piece widths across and 1.5 piece heights down, plus the 1.5 shift. Being odd, it goes into
    // the odd canvas.
    const int i = piece.pieceIndex;
    const int c = i % columns;
    const int r = i / columns;
    piece.bevelContainer->setPosition(c * piece.pieceWidth + piece.pieceWidth / 2 + 1.5,
                                      r * piece.pieceHeight + piece.pieceHeight / 2 + 1.5);
    ((i % 2 == 0) ? renderTextureCanvasEven : renderTextureCanvasOdd)->addChild(piece.bevelContainer);
}

std::shared_ptr<pf::Texture> PieceTextures::textureFor(int index) const {
    return (index % 2 == 0) ? renderTextureEven : renderTextureOdd;
}

void PieceTextures::refresh(bool delayed) {
    // Before the first build and after a release there is nothing to paint.
    if (!renderTextureEven || !renderTextureOdd || !pieceTextures) return;
    if (delayed) {
        auto& juggler = pf::Juggler::main();
        // The delayed calls hold a bare this. The flag dies with the object, so a call that comes
        // due later finds it expired and does nothing.
        const std::weak_ptr<bool> alive = alive_;
        juggler.delayCall(0.02, [this, alive] {
            if (alive.lock()) paintEven();
        });
        juggler.delayCall(0.02, [this, alive] {
            if (alive.lock()) paintOdd();
        });
        juggler.delayCall(0.02, [this, alive] {
            if (alive.lock()) paintShadows();
        });
        return;
    }
    paintEven();
    paintOdd();
    paintShadows();
}

void PieceTextures::paintEven() {
    const pf::Matrix identity;
    if (pieceTextures) pieceTextures->draw(*renderTextureCanvasEven, &identity);
}

void PieceTextures::paintOdd() {
    if (!pieceTextures || !renderTextureOdd) return;
    pf::Matrix below;
    // Must match the offset build gave the odd half, or the odd pieces would sample the wrong
    // rows.
    below.translate(0, int(renderTextureOdd->height()) + kHalfGap);
    pieceTextures->draw(*renderTextureCanvasOdd, &below);
}

void PieceTextures::paintShadows() {
    if (renderTextureShadows) renderTextureShadows->drawBundled([this] { renderPieces(); });
}

void PieceTextures::renderPieces() {
    // Uses the shadow texture unchecked, so it may only run from paintShadows, which tests it
    // first. Each piece is drawn with its own transformation, so its shadow follows its current
    // place and scale.
    for (auto& p : castsShadow_()) renderTextureShadows->draw(*p, &p->transformationMatrix());
}

void PieceTextures::releaseIfHidden(bool boardHidden) {
    if (leftSinceBuild_ && pieceTextures && boardHidden) release();
}

void PieceTextures::restoreAfterContextLoss(const PieceList& pieces) {
    // The shared programs are replaced first, because the loop hands those same statics to each
    // material.
    PuzzlePieceBase::vs_standard = pf::Shader::standardVertex();
    PuzzlePieceBase::ps_texture = pf::Shader::textureFragment();
    for (auto& p : pieces)
        if (p->materialTextured) p->materialTextured->setShaders(PuzzlePieceBase::vs_standard, PuzzlePieceBase::ps_texture);
    refresh(true);
}

void PieceTextures::release() {
    if (pieceTextures) pieceTextures->dispose();
    if (renderTextureShadows) renderTextureShadows->dispose();
    // The shown image lets go of the disposed texture here; the next build gives it a new one.
    // Dropping the pointers below is what makes refresh and releaseIfHidden do nothing until then.
    shadows->setTexture(nullptr);
    pieceTextures.reset();
    renderTextureEven.reset();
    renderTextureOdd.reset();
    renderTextureShadows.reset();
}
