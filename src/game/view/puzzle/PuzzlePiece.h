#pragma once
// One piece on the board: the drawn piece of its base plus its place in the grid, its neighbours, the
// cluster it belongs to, the positions that spreads and moves leave on it, and the coin bonus it may
// carry for a while. The board takes pieces from a pool of 100, resets and initialises them for every
// puzzle and returns them at the clean-up; clusters join, move and turn them. A piece reaches the board
// only through the BoardContext it is handed at init (its neighbours, the layer of its coin effects),
// and hands it on to the cluster its reset makes.
#include <array>
#include <memory>
#include <string>

#include "engine/model/pooling/IPoolable.h"
#include "engine/view/common/PuzzlePieceBase.h"
#include "platform/anim/Animatable.h"
#include "platform/display/Point.h"
#include "signals/Slot.h"

class BoardContext;
class PieceCluster;

class PuzzlePiece : public PuzzlePieceBase, public IPoolable {
public:
    PuzzlePiece();
    ~PuzzlePiece() override;

    std::shared_ptr<PieceCluster> cluster;
    bool inTray = false;
    pf::Point startXY;
    pf::Point finalXY;
    bool hasTop = false, hasRight = false, hasBottom = false, hasLeft = false;
    int coinBonusValue = 0;
    std::shared_ptr<pf::Image> coinBonus;
    std::shared_ptr<pf::Image> sparkle1;
    std::shared_ptr<pf::Image> sparkle2;
    std::shared_ptr<pf::Sprite> container2;

    // How the board makes a piece of its puzzle: piece `index` of a columns x rows grid, cut with the
    // four side kinds of `cut`, sampling its cell of renderTexture (a plain texture for a lone piece).
    struct Setup {
        BoardContext* board = nullptr;
        int index = 0;
        double visualScale = 1;
        std::string texture{};
        int columns = 1;
        int rows = 1;
        std::array<int, 4> cut{0, 0, 0, 0};
        std::shared_ptr<pf::Texture> renderTexture{};
    };
    // Resets the piece for the board (a new cluster of one, all sides open) and draws it.
    void init(const Setup& setup);

    // This piece as the shared pointer that the display list and tweens hold.
    std::shared_ptr<PuzzlePiece> sharedPiece();

    void resetPiece(double visualScale = 1, bool forDemo = false);
    void resetForPool() override;
    void initFromPool() override;
    void resetFinalXY() { finalXY = {0, 0}; }

    int getPieceRow(int index) const;
    int getPieceColumn(int index) const;
    int getCurrentPieceRow() const { return getPieceRow(pieceIndex); }
    int getCurrentPieceColumn() const { return getPieceColumn(pieceIndex); }
    PuzzlePiece* getTopPiece() const;
    PuzzlePiece* getRightPiece() const;
    PuzzlePiece* getBottomPiece() const;
    PuzzlePiece* getLeftPiece() const;
    int getAdjacentPieceSide(const PuzzlePiece* piece) const;

    bool hasConnectedPiece(PuzzlePiece* piece, bool releaseCoin = false, const char* name = "");
    bool hasConnectedTopPiece(bool releaseCoin = false) { return hasConnectedPiece(getTopPiece(), releaseCoin, "top"); }
    bool hasConnectedRightPiece(bool releaseCoin = false) { return hasConnectedPiece(getRightPiece(), releaseCoin, "right"); }
    bool hasConnectedBottomPiece(bool releaseCoin = false) {
        return hasConnectedPiece(getBottomPiece(), releaseCoin, "bottom");
    }
    bool hasConnectedLeftPiece(bool releaseCoin = false) { return hasConnectedPiece(getLeftPiece(), releaseCoin, "left"); }
    void storePreviousConnections();
    void checkNewConnectionsAndCollectCoins();
    void updateBevelRenderSides();
    // Whether a neighbour exists on a side (left, right, top, bottom) that is not joined to it.
    bool hasOpenSideToANeighbour() const;

    void activateCoinBonus(int value);
    void timeoutCoinBonus();
    void collectCoinBonus();
    void stopSparkles();
    void animateSparkle(const std::shared_ptr<pf::Image>& o, double delay);
    void animateCoin();

private:
    // Ends a running coin bonus without paying: no subscription, timer or tween survives it.
    void endCoinBonus(bool fade);
    void unsubscribeCoinBonus();
    PuzzlePiece* pieceAt(int index) const;
    // The neighbour that a BoardGeometry rule (topOf, leftOf, ...) names on the board, or nullptr.
    PuzzlePiece* neighbour(int (*of)(int index, int columns, int pieceCount)) const;

    BoardContext* board_ = nullptr;
    std::shared_ptr<pf::Token> coinBonusTimer_;
    SlotPtr timeoutSlot_;
    SlotPtr completeSlot_;
};
