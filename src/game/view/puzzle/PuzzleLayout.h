#pragma once
// The board: the container of the level screen that holds one puzzle at a time. It turns the picture
// into pieces, owns the two textures that the pieces sample (the picture with every piece's bevels
// painted in), the layers that clusters and effects draw into, and runs the point-and-click mode: the
// spread, the waiting piece on its base, the taps that send it flying, and where coin bonuses go. The
// level screen makes it once and it lives for the run, reached through `instance`.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/view/puzzle/BoardGeometry.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "signals/Slot.h"

struct BonusData;
struct LevelData;
class PuzzlePiece;
class BoardHelpers;
class FreeDragMode;
class RotationHelper;
class Tray;

namespace pf {
class Image;
class Quad;
class RenderTexture;
class Texture;
class Event;
class Stage;
}  // namespace pf

class PuzzleLayout : public pf::Sprite {
public:
    static PuzzleLayout* instance;
    static int puzzleCenterX;
    static int puzzleCenterY;
    static double MAX_SCALED_PUZZLE_SCALE;
    static int extraPieceHitArea;

    PuzzleLayout();
    ~PuzzleLayout() override;

    // The loaded puzzle.
    std::optional<std::string> puzzleName;
    std::string puzzleTexture;
    int puzzlePieces = 0;
    int puzzleColumns = 0;
    int puzzleRows = 0;
    double puzzleWidthNotScaled = 0;
    double puzzleScale = 1;
    double puzzleWidth = 0;
    double puzzleHeight = 0;
    double puzzlePieceWidth = 0;
    double puzzlePieceHeight = 0;
    pf::Point puzzleTopLeftCorner;
    std::vector<std::shared_ptr<PuzzlePiece>> pieces;
    std::vector<std::shared_ptr<PuzzlePiece>> shuffledPieces;

    // Point-and-click state.
    std::shared_ptr<PuzzlePiece> nextPiece;
    std::vector<std::shared_ptr<PuzzlePiece>> briskoPlacedPieces;
    std::vector<std::shared_ptr<PuzzlePiece>> briskoNotPlacedPieces;
    bool briskoFlying = false;

    // The free-drag mode (spreads and drag input) and the helpers that act on its pieces. The edges
    // filter's tray pieces set aside belong to the running puzzle: the clean-up empties the list.
    std::unique_ptr<FreeDragMode> freeDrag;
    std::unique_ptr<BoardHelpers> boardHelpers;
    std::vector<std::shared_ptr<PuzzlePiece>> putAsidePieces;

    // Textures and layers.
    std::shared_ptr<pf::Image> puzzleImgEven, puzzleImgOdd;
    std::shared_ptr<pf::Sprite> renderTextureCanvasEven, renderTextureCanvasOdd;
    // The two piece textures are the two halves of one render texture (even above, odd below), so every
    // piece on the board draws from one backing store and the board batches them into one draw call.
    std::shared_ptr<pf::Texture> renderTextureEven, renderTextureOdd;
    std::shared_ptr<pf::RenderTexture> pieceTextures;
    std::shared_ptr<pf::RenderTexture> renderTextureShadows;
    std::shared_ptr<pf::Image> shadows;
    std::shared_ptr<pf::Quad> shadowsMask;
    std::shared_ptr<pf::Quad> workArea;
    std::shared_ptr<Tray> tray;
    std::shared_ptr<pf::Sprite> puzzleCanvas;
    std::shared_ptr<pf::Sprite> rotateHelper;
    std::shared_ptr<pf::Sprite> highlightMaskContainer;
    std::shared_ptr<pf::Image> pieceRotateArrow;
    std::shared_ptr<pf::Sprite> highlightSprite;
    std::shared_ptr<pf::Image> highlightGrad;

    // The built puzzle's cell arithmetic, from the current corner, cell and grid.
    BoardGeometry geometry() const;

    void onLoadPuzzle(std::shared_ptr<LevelData> level);
    void loadPuzzle(const std::string& name, int pieces, const std::string& folder);
    void onPuzzleLoadProgress(double ratio);
    void onPuzzleLoaded();
    void refreshRenderTexture(bool delayed = false);
    void renderPieces();
    void onTexturesRestored();
    // Once the screen around the board has left (the slide out began) and is hidden, the piece and
    // shadow textures of the last build give their memory back: the board is not drawn again before the
    // next build, which makes its own. releaseRenderTexturesWhenHidden marks the board as left and tries
    // `delay` seconds later; releaseRenderTexturesIfHidden tries now. A build since the leaving keeps
    // its textures.
    void releaseRenderTexturesWhenHidden(double delay);
    void releaseRenderTexturesIfHidden();
    void onContextCreated();
    void startPuzzle();
    void onComplete();
    void onCleanup();

    // The point-and-click mode.
    void spreadPiecesBrisko();
    void popNextBriskoPiece();
    void animateBriskoPiece();
    void stopBriskoIdleAnim();
    bool set_touchable(bool value);
    bool get_touchable() const { return touchable(); }
    // A native press at a window point, with the window rectangle the design space is drawn into; true
    // when no later listener of the press should see it.
    bool onMouseDown(double windowX, double windowY, const pf::Rectangle& viewport);
    void mouseDownBrisko(double windowX, double windowY, const pf::Rectangle& viewport);
    void placeBriskoPiece(double oldPosX, double oldPosY);
    void pieceBackToPlace();
    void onSpawnCoinBonus(BonusData bonus);

    // The free-drag side, entered through the running puzzle's loadPuzzle (the lobby starts only the
    // point-and-click mode); the move and release handlers return at once in the point-and-click mode.
    void onMouseMove(double windowX, double windowY, const pf::Rectangle& viewport);
    void onMouseUp();
    // Ends a drag where it is, as a release that cannot turn the cluster (the dashboard's panel).
    void endDrag();
    void onFindPieces();
    void onActivatePowerup(int id);
    void edgesToggle(bool on);
    void resetForTimeout();

    // The design-space point of the last press that reached the board (tests and the drag read it).
    pf::Point lastPress;

private:
    // Callbacks that run later on the animation clock do nothing once the board is gone.
    std::weak_ptr<pf::DisplayObject> alive() { return weak_from_this(); }
    template <class F>
    std::function<void()> whileAlive(F fn) {
        return [w = alive(), fn] {
            if (w.lock()) fn();
        };
    }
    void paintEven();
    void paintOdd();
    void paintShadows();
    void applyBuildPlacement(double W, double H);
    void listenForPresses(bool on);
    void listenForContextLoss();
    // Maps a native press into the design space through the display's viewport.
    pf::Point toDesign(double windowX, double windowY, const pf::Rectangle& viewport) const;
    void onNativePress(pf::Event& event);
    void onNativeMove(pf::Event& event);
    void onNativeRelease(pf::Event& event);
    void onAddedToStage(pf::Event& event);
    bool wantsPresses_ = false;
    pf::Stage* listeningStage_ = nullptr;
    bool isListening_ = false;
    int startupCenterY_ = 534;
    bool leftSinceBuild_ = false;  // the level screen began to slide out after the last build
    std::vector<SlotPtr> slots_;
};
