#pragma once
// A group of joined pieces that move, turn and are dropped together. Every piece of the board belongs to
// exactly one cluster; a piece's reset makes a cluster of one, and clusters grow only by absorbing each
// other in a drop. The pieces own their cluster (a shared pointer each); the cluster names its members
// by plain pointer, since the board's piece list and pool keep them alive for the whole run. A cluster
// reaches the board only through the BoardContext its first piece hands it at init; a drop reports what
// it joined (JoinResult) and changes no model: the board's settleDrop has the running puzzle count and
// score it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/pooling/IPoolable.h"
#include "game/view/puzzle/parts/JoinResult.h"
#include "platform/anim/Animatable.h"
#include "platform/display/Point.h"

namespace pf {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace pf

class BoardContext;
class PuzzlePiece;
class RotationHelper;

class PieceCluster : public IPoolable, public std::enable_shared_from_this<PieceCluster> {
public:
    // The glide of a join's alignment and of a snap (the default of move), and a quarter turn.
    static constexpr double GLIDE_TIME = 0.15;
    static constexpr double TURN_TIME = 0.2 * 0.7;

    static int tolerance;
    static int snapTolerance;
    static bool moving;
    static bool globalRotating;
    static double lastConnectionTimestamp;
    static const std::vector<std::string> progressQuipsAwesome;

    std::vector<PuzzlePiece*> pieces;
    std::vector<PuzzlePiece*> orderedPieces;
    int rotation = 0;
    bool rotating = false;
    bool canPick = true;
    bool coinGained = false;
    int newConnections = 0;
    int minX = 15000, minY = 15000, maxX = 0, maxY = 0;
    std::vector<std::shared_ptr<pf::DisplayObject>> connectedTopSides;
    std::vector<std::shared_ptr<pf::DisplayObject>> connectedLeftSides;
    std::array<int, 4> oldBevelSides{1, 1, 1, 1};
    bool pooled = true;

    PieceCluster();
    ~PieceCluster() override;

    // The board this cluster's pieces lie on; a cluster without one joins nothing.
    void init(BoardContext& board) { board_ = &board; }
    BoardContext* board() const { return board_; }

    int size() const { return int(pieces.size()); }
    int get_size() const { return size(); }

    // Joins the cluster of droppedPiece to every neighbouring cluster that lies where it belongs (and to
    // connectToPiece's whatever the positions), closes the seams, counts them and snaps a loose cluster
    // into its own cells. Answers what it joined; nothing is scored here.
    JoinResult drop(PuzzlePiece* droppedPiece, PuzzlePiece* connectToPiece = nullptr, bool instant = false);
    void connect(PuzzlePiece* newPiece, int whichSideNewPiece, PuzzlePiece* clusterPiece, bool instant = false);
    void addPiece(PuzzlePiece* piece);
    bool isPlacedRightForConnection(PuzzlePiece* piece, PuzzlePiece* sidePiece, int sideId) const;
    void addHighlightStroke(PuzzlePiece* piece, int sideId, pf::DisplayObjectContainer* container,
                            bool isConnectionStroke = true, bool instant = false);
    void snapToGrid(PuzzlePiece* topLeftPiece, bool isConnected, bool instant = false);
    void updateMinMax(double x, double y, double addX = 0, double addY = 0);
    static int sortFuncPieceIndex(const PuzzlePiece* x, const PuzzlePiece* y);

    // Moves, turns and pool hooks (PieceClusterMoves.cpp).
    // Moves every member by (diffX, diffY): a glide over time seconds, or at once.
    void move(double diffX, double diffY, double time = GLIDE_TIME, bool instant = false);
    void setCanPick();
    void pickUp();
    void moveToBack();
    void rotate(bool instant = false, int customRotation = -1, std::shared_ptr<pf::DisplayObjectContainer> helper = nullptr,
                bool dropOnFinalize = true);
    void finalizeRotation(std::shared_ptr<pf::DisplayObjectContainer> helper, bool dropOnFinalize = true);
    void setRandomInitialRotation();

    void resetForPool() override;
    void initFromPool() override;

    // A piece's resting position: the end of its running glide, else where it is.
    static pf::Point restingPosition(const PuzzlePiece* piece);

private:
    void resetBox();
    static void settleGlide(PuzzlePiece* piece);
    // The seam box and the effect point of the running drop, for its result.
    void reportSeams(JoinResult& result);
    void sortOrdered();
    // A private token whose tween serves as the move timer of this cluster.
    std::shared_ptr<pf::Token> moveTimer_ = std::make_shared<pf::Token>();
    BoardContext* board_ = nullptr;
    // The helper carrying the turn that runs, and the angle that turn ends at.
    std::shared_ptr<pf::DisplayObjectContainer> turnHelper_;
    double turnAngle_ = 0;
};
