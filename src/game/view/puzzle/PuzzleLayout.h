#pragma once
// The board: the container of the level screen that holds one puzzle at a time. It finds or loads the
// picture, cuts it into pieces and lays out its layers; its parts do the rest: the piece and shadow
// textures (PieceTextures), the input from the stage (BoardInput), the mode in charge, which lays the
// pieces out and plays them (PointAndClickMode for every puzzle the start card starts, FreeDragMode for
// the puzzles the running puzzle's loadPuzzle starts), the helpers that act on free-drag pieces
// (BoardHelpers), and what follows a drop (settleDrop through BoardJoins: the running puzzle counts and
// scores it, JoinEffects shows it). It is the BoardContext of its pieces and clusters and the
// FreeDragBoard of the free-drag mode and the helpers, and places the coin bonuses. The level screen
// makes it once and it lives for the run. The screens around it get it as the small interface each
// needs (BoardControls for the dashboard, BoardContext for the completion animation, BoardPictures for
// the lobby's frames); `instance` is left for tests and benchmarks that drive the running game.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/view/puzzle/BoardGeometry.h"
#include "game/view/puzzle/BoardPictures.h"
#include "game/view/puzzle/parts/BoardContext.h"
#include "game/view/puzzle/parts/BoardControls.h"
#include "game/view/puzzle/parts/BoardMode.h"
#include "game/view/puzzle/parts/FreeDragBoard.h"
#include "game/view/puzzle/BoardHelpers.h"
#include "game/view/puzzle/FreeDragMode.h"
#include "game/view/puzzle/PieceCanvas.h"
#include "game/view/puzzle/parts/PointAndClickMode.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "signals/Slot.h"

struct BonusData;
struct LevelData;
class BoardInput;
class BoardJoins;
class PieceTextures;
class PuzzlePiece;
class RotationHelper;
class Tray;

namespace pf {
class Image;
class Quad;
class Event;
}  // namespace pf

class PuzzleLayout : public pf::Sprite, public FreeDragBoard, public BoardControls, public BoardPictures {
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
    std::vector<std::shared_ptr<PuzzlePiece>> pieces;
    std::vector<std::shared_ptr<PuzzlePiece>> shuffledPieces;

    // The edges filter's tray pieces set aside; they belong to the running puzzle, and the clean-up
    // empties the list.
    std::vector<std::shared_ptr<PuzzlePiece>> putAsidePieces;

    // Layers, from the bottom up (the textures' shadowsMask and shadows lie between tray and canvas).
    std::shared_ptr<Tray> tray;
    std::shared_ptr<PieceCanvas> puzzleCanvas;
    std::shared_ptr<pf::Sprite> rotateHelper;
    std::shared_ptr<pf::Sprite> highlightMaskContainer;
    std::shared_ptr<pf::Image> pieceRotateArrow;
    std::shared_ptr<pf::Sprite> highlightSprite;
    std::shared_ptr<pf::Image> highlightGrad;
    std::shared_ptr<pf::Quad> workArea;

    // The parts.
    PieceTextures& textures() { return *textures_; }
    PointAndClickMode& pointAndClick() { return *pointAndClick_; }
    FreeDragMode& freeDrag() { return *freeDrag_; }
    BoardHelpers& helpers() { return *helpers_; }
    // The mode that plays the puzzle in play: the point-and-click mode for a point-and-click puzzle,
    // else none (the free-drag handlers below).
    BoardMode* mode();

    // BoardContext.
    BoardGeometry geometry() const override;
    double boardScale() const override { return puzzleScale; }
    double boardWidth() const override { return puzzleWidth; }
    double boardHeight() const override { return puzzleHeight; }
    const std::vector<std::shared_ptr<PuzzlePiece>>& builtPieces() const override { return pieces; }
    PuzzlePiece* pieceAt(int index) const override;
    int pieceCount() const override { return puzzlePieces; }
    pf::DisplayObjectContainer& pieceCanvas() override { return *puzzleCanvas; }
    pf::DisplayObjectContainer& effectLayer() override { return *this; }
    std::shared_ptr<pf::DisplayObjectContainer> turnHelper() override { return rotateHelper; }
    std::shared_ptr<pf::Image> turnArrow() override { return pieceRotateArrow; }
    pf::DisplayObjectContainer& seamStrokes() override { return *highlightMaskContainer; }
    void refreshRenderTexture(bool delayed = false) override;
    JoinResult settleDrop(PuzzlePiece* piece, PuzzlePiece* partner = nullptr, bool instant = false) override;

    // FreeDragBoard.
    int centreX() const override { return puzzleCenterX; }
    int centreY() const override { return puzzleCenterY; }
    Tray& pieceTray() override { return *tray; }
    pf::Rectangle spreadArea() const override;
    const std::vector<std::shared_ptr<PuzzlePiece>>& shuffledOrder() const override { return shuffledPieces; }
    std::vector<std::shared_ptr<PuzzlePiece>>& setAside() override { return putAsidePieces; }
    double bevelScale() const override;

    void onLoadPuzzle(std::shared_ptr<LevelData> level);
    void loadPuzzle(const std::string& name, int pieces, const std::string& folder);
    void onPuzzleLoadProgress(double ratio);
    void onPuzzleLoaded();
    void onTexturesRestored();
    // The textures of the last build are released once the screen around the board has begun to leave
    // and is hidden (PieceTextures::releaseIfHidden): releaseRenderTexturesWhenHidden marks the board as
    // left and tries `delay` seconds later; releaseRenderTexturesIfHidden tries now.
    void releaseRenderTexturesWhenHidden(double delay);
    void releaseRenderTexturesIfHidden();
    // BoardPictures.
    bool holdsPicture(const std::string& name) const override { return puzzleName && *puzzleName == name; }
    void releaseTexturesIfHidden() override { releaseRenderTexturesIfHidden(); }
    void onContextCreated();
    void startPuzzle();
    void onComplete();
    void onCleanup();

    // The point-and-click mode's operations, under their names.
    void spreadPiecesBrisko() { pointAndClick_->start(); }
    void popNextBriskoPiece() { pointAndClick_->popNextBriskoPiece(); }
    void animateBriskoPiece() { pointAndClick_->animateBriskoPiece(); }
    void stopBriskoIdleAnim() { pointAndClick_->stop(); }
    void mouseDownBrisko(const BoardPointer& at) { pointAndClick_->press(at); }
    void placeBriskoPiece(double oldPosX, double oldPosY) { pointAndClick_->placeBriskoPiece(oldPosX, oldPosY); }
    void pieceBackToPlace() { pointAndClick_->pieceBackToPlace(); }

    bool set_touchable(bool value);
    bool get_touchable() const { return touchable(); }
    // A native press, move or release at a window point, with the window rectangle the design space is
    // drawn into.
    void onMouseDown(double windowX, double windowY, const pf::Rectangle& viewport);
    void onMouseMove(double windowX, double windowY, const pf::Rectangle& viewport);
    void onSpawnCoinBonus(BonusData bonus);

    // The free-drag side, entered through the running puzzle's loadPuzzle (the lobby starts only the
    // point-and-click mode). onMouseUp reads no event; endDrag ends a drag as a release that cannot turn
    // the cluster (the dashboard's panel).
    void onMouseUp();
    void endDrag() override;
    void spreadPiecesScaled() { freeDrag_->spread().scaled(); }
    void spreadTray() { freeDrag_->spread().tray(); }
    void spreadPiecesOnTheEdges(int centerX, int centerY, int width, int height) {
        freeDrag_->spread().onTheEdges(centerX, centerY, width, height);
    }
    void spreadPieces(int centerX, int centerY, int width, int height) {
        freeDrag_->spread().plainGrid(centerX, centerY, width, height);
    }
    void onFindPieces() { helpers_->onFindPieces(); }
    void onActivatePowerup(int id) { helpers_->onActivatePowerup(id); }
    void edgesToggle(bool on) override { helpers_->edgesToggle(on); }
    void resetForTimeout() { freeDrag_->spread().resetForTimeout(); }

private:
    // Callbacks that run later on the animation clock do nothing once the board is gone.
    std::weak_ptr<pf::DisplayObject> alive() { return weak_from_this(); }
    template <class F>
    std::function<void()> whileAlive(F fn) {
        return [w = alive(), fn] {
            if (w.lock()) fn();
        };
    }
    void applyBuildPlacement(double W, double H);
    void pressed(const BoardPointer& at);
    void listenForContextLoss();
    void onAddedToStage(pf::Event& event);

    std::unique_ptr<PieceTextures> textures_;
    std::unique_ptr<BoardInput> input_;
    std::unique_ptr<BoardJoins> joins_;
    std::unique_ptr<PointAndClickMode> pointAndClick_;
    std::unique_ptr<FreeDragMode> freeDrag_;
    std::unique_ptr<BoardHelpers> helpers_;
    int startupCentreY_ = 534;
    std::vector<SlotPtr> slots_;
};
