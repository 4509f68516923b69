#pragma once
// The textures the pieces sample and the shadows under the placed pieces. The picture with every piece's
// bevels painted in lives in one render texture of two halves, even piece indexes above and odd below
// (so every piece draws from one backing store and the board batches them into one draw call); each
// half is painted from a canvas that is never shown: the picture, then the bevel containers of the
// pieces of that parity. A third, coarse texture receives the placed pieces and is shown, tinted, under
// the board as their shadows.
//
// Rule: a build makes new textures (build), every repaint paints the whole canvases over them (refresh,
// at once or 0.02 s later), release gives their memory back while the board is not shown, and after a
// lost graphics context the board repaints them once the asset manager has its textures back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pf {
class Image;
class Quad;
class RenderTexture;
class Sprite;
class Texture;
}  // namespace pf
class PuzzlePiece;

class PieceTextures {
public:
    using PieceList = std::vector<std::shared_ptr<PuzzlePiece>>;

    // castsShadow names the pieces whose shadows are painted (the placed pieces of the point-and-click
    // mode). The board adds shadowsMask and shadows among its layers.
    explicit PieceTextures(std::function<const PieceList&()> castsShadow);
    ~PieceTextures();

    // Gives both canvases the picture (made at the first build, retextured at later ones), above what
    // they hold; answers the picture's size in points.
    void setPicture(const std::shared_ptr<pf::Texture>& picture, double& width, double& height);
    // Makes new piece and shadow textures for a picture of width x height points shown boardWidth x
    // boardHeight around (centreX, centreY).
    void build(double width, double height, double boardWidth, double boardHeight, int centreX, int centreY);
    // Puts a piece's bevel container on its cell of the unscaled picture, in the canvas of its parity.
    void addBevels(PuzzlePiece& piece, int columns);
    // The half a piece of that index samples.
    std::shared_ptr<pf::Texture> textureFor(int index) const;
    void refresh(bool delayed = false);
    // Once the board's screen has begun to leave (left) and is hidden, the textures of the last build
    // give their memory back (releaseIfHidden): the board is not drawn again before the next build, which
    // makes its own. A build since the leaving keeps its textures.
    void left() { leftSinceBuild_ = true; }
    void releaseIfHidden(bool boardHidden);
    void release();
    // After a lost graphics context: the pieces' shared programs are made again and handed to their
    // materials, and the textures (which came back blank) are painted again 0.02 s later, once the asset
    // manager has the picture back too.
    void restoreAfterContextLoss(const PieceList& pieces);

    std::shared_ptr<pf::Quad> shadowsMask;
    std::shared_ptr<pf::Image> shadows;
    std::shared_ptr<pf::Image> puzzleImgEven, puzzleImgOdd;
    std::shared_ptr<pf::Sprite> renderTextureCanvasEven, renderTextureCanvasOdd;
    std::shared_ptr<pf::Texture> renderTextureEven, renderTextureOdd;
    std::shared_ptr<pf::RenderTexture> pieceTextures;
    std::shared_ptr<pf::RenderTexture> renderTextureShadows;

private:
    void paintEven();
    void paintOdd();
    void paintShadows();
    void renderPieces();

    std::function<const PieceList&()> castsShadow_;
    bool leftSinceBuild_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
