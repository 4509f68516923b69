/*
 * Runs the one-piece-at-a-time game over two lists, the placed and the waiting pieces, with
 * nextPiece as the one on offer. start fills the lists and pops the first piece; press flies it to
 * the tapped cell, and placeBriskoPiece then either moves it to the placed list and pops another
 * or sends it back. Control passes from step to step through tween completions, so removing a
 * tween also drops the step that would follow it. briskoFlying is set from the tap until the piece
 * has joined or returned, and blocks further taps.
 */
#include "game/view/puzzle/parts/PointAndClickMode.h"

#include <algorithm>

#include "engine/Logger.h"
#include "engine/utils/Tools.h"
#include "game/view/puzzle/BoardGeometry.h"
#include "game/view/puzzle/BoardHost.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/parts/BoardContext.h"
#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/support/Random.h"

namespace {

// Removes the first match and leaves the list alone when the item is not in it.
template <class T>
void eraseOne(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

const std::vector<std::string>& PointAndClickMode::greetings() {
    static const std::vector<std::string> texts = {"GOOD LUCK!", "ENJOY!", "HAVE FUN!"};
    return texts;
}

PointAndClickMode::PointAndClickMode(BoardContext& board) : board_(board) {}

PointAndClickMode::~PointAndClickMode() {
    // Tweens of the waiting piece outlive the mode; none may call back into it.
    stop();
}

void PointAndClickMode::start() {
    briskoPlacedPieces.clear();
    briskoNotPlacedPieces.clear();
    // A flight cut short by leaving the last puzzle cannot block this one.
    briskoFlying = false;
    const auto& pieces = board_.builtPieces();
    const int n = int(pieces.size());
    // Shuffles indexes and not the pieces, so the board's own list keeps its order.
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    pf::Random::shuffle(order);

    const BoardGeometry g = board_.geometry();
    puzzleTopLeftCorner = {g.cornerX, g.cornerY};
    const double s = board_.boardScale();
    for (int idx : order) {
        const auto& p = pieces[size_t(idx)];
        const auto c = g.cellCentre(p->pieceIndex);
        p->setScale(s);
        p->inTray = false;
        // Each piece must stand upright on its cell here; one that was turned needs its bevels and
        // drawing renewed to match.
        if (p->get_pieceRotation() != 0) {
            p->set_pieceRotation(0);
            p->forceBevelUpdate();
            p->redraw();
        }
        p->setAlpha(1);
        p->setPosition(c.x, c.y);
        p->startXY = {c.x, c.y};
        briskoNotPlacedPieces.push_back(p);
    }
    const size_t placedCount = size_t(BoardGeometry::placedAtStart(n));
    // Moves random pieces across until the quota is met or none is left to move.
    while (briskoPlacedPieces.size() < placedCount && !briskoNotPlacedPieces.empty()) {
        const int k = Tools::randomInt(0, int(briskoNotPlacedPieces.size()) - 1);
        briskoPlacedPieces.push_back(briskoNotPlacedPieces[size_t(k)]);
        briskoNotPlacedPieces.erase(briskoNotPlacedPieces.begin() + k);
    }
    // The waiting pieces gather, unseen, at the point where each will pop up.
    for (auto& p : briskoNotPlacedPieces) {
        p->setVisible(false);
        p->setPosition(PuzzleLayout::puzzleCenterX, Brisko::PIECE_POP_Y);
    }
    // popNextBriskoPiece takes a set nextPiece for one just placed and strikes it from the waiting
    // list, so the last puzzle's piece must be forgotten first.
    nextPiece = nullptr;
    popNextBriskoPiece();
    // Walks a copy, so the loop does not depend on the member list staying unchanged while drops
    // settle.
    const std::vector<std::shared_ptr<PuzzlePiece>> placed = briskoPlacedPieces;
    // A piece that an earlier neighbour's drop already drew into a larger cluster is skipped; only
    // those still alone are settled.
    for (auto& p : placed)
        if (p->cluster && p->cluster->size() == 1) board_.settleDrop(p.get(), nullptr, true);
    board_.refreshRenderTexture();

    const std::string greeting = greetings()[size_t(std::clamp(Tools::randomInt(0, 2), 0, 2))];
    auto& juggler = pf::Juggler::main();
    juggler.delayCall(0.1, [] { BoardHost::current().playSound("sfx_shufflePieces"); });
    juggler.delayCall(0.7, [greeting] {
        BoardHost::current().floatTextAnimationElasticLetters(PuzzleLayout::puzzleCenterX, PuzzleLayout::puzzleCenterY,
                                                              greeting, "font_silver", 45, 0, 1, 1.4);
    });
}

// Collects the waiting neighbours of the placed pieces and shows one at random. A piece is entered
// once for each placed neighbour, so one touching three placed pieces fills three entries against
// one for a piece touching a single one, and well-surrounded gaps come up more often. With nothing
// to offer it returns and leaves nextPiece as it was.
void PointAndClickMode::popNextBriskoPiece() {
    if (nextPiece) eraseOne(briskoNotPlacedPieces, nextPiece);
    if (briskoNotPlacedPieces.empty()) return;
    std::vector<std::shared_ptr<PuzzlePiece>> candidates;
    auto consider = [&](PuzzlePiece* n) {
        if (!n) return;
        for (auto& q : briskoNotPlacedPieces)
            if (q.get() == n) {
                candidates.push_back(q);
                return;
            }
    };
    for (auto& p : briskoPlacedPieces) {
        consider(p->getTopPiece());
        consider(p->getBottomPiece());
        consider(p->getLeftPiece());
        consider(p->getRightPiece());
    }
    if (candidates.empty()) return;
    const int k = std::clamp(Tools::randomInt(0, int(candidates.size()) - 1), 0, int(candidates.size()) - 1);
    nextPiece = candidates[size_t(k)];
    auto piece = nextPiece;
    piece->setVisible(true);
    piece->dropShadow = true;
    piece->redraw();
    piece->setScale(0.1);
    piece->setAlpha(0);
    pf::DisplayObjectContainer& top = board_.effectLayer();
    top.addChild(piece);
    // The idle pulse starts only when the pop-up ends, so the two do not fight over the scale.
    pf::Juggler::main()
        .tween(piece, 0.5, {.transition = "easeOutBack", .onComplete = whileAlive([this] { animateBriskoPiece(); })})
        ->fadeTo(1)
        .scaleTo(board_.boardScale());
    // The particles take global coordinates, while the piece's position is local to the effect
    // layer.
    const pf::Point at = top.localToGlobal({piece->x(), piece->y()});
    BoardHost::current().popParticlesAtTarget("ps_magnet", at.x, at.y, 0.03);
}

// One pulse lasts 4 s: 2 s up to 1.05 times the board scale, then 2 s back, the second tween
// waiting out the first. Its completion calls this method again, so the pulse repeats until stop
// removes the tweens.
void PointAndClickMode::animateBriskoPiece() {
    if (!nextPiece) return;
    auto& juggler = pf::Juggler::main();
    const double s = board_.boardScale();
    juggler.tween(nextPiece, 2, {.transition = "easeInOutSine"})->scaleTo(1.05 * s);
    juggler
        .tween(nextPiece, 2,
               {.delay = 2, .transition = "easeInOutSine", .onComplete = whileAlive([this] { animateBriskoPiece(); })})
        ->scaleTo(s);
}

void PointAndClickMode::stop() {
    if (nextPiece) pf::Juggler::main().removeTweens(nextPiece);
}

void PointAndClickMode::press(const BoardPointer& at) {
    const auto& pieces = board_.builtPieces();
    if (briskoFlying || PieceCluster::moving || !nextPiece || pieces.empty()) return;
    const BoardGeometry g = board_.geometry();
    const double s = board_.boardScale();
    const int t = BoardGeometry::tapTolerance(pieces.front()->pieceWidth, s);
    std::shared_ptr<PuzzlePiece> target;
    // Only cells whose piece is still waiting can be hit; where tap squares overlap, the first in
    // the spread's order wins.
    for (auto& q : briskoNotPlacedPieces) {
        const auto c = g.cellCentre(q->pieceIndex);
        if (BoardGeometry::inTapSquare(int(at.x), int(at.y), c.x, c.y, t)) {
            target = q;
            break;
        }
    }
    if (!target) return;

    auto piece = nextPiece;
    // Kept so that a piece tapped onto the wrong cell can fly back to where it waited.
    const double oldX = piece->x();
    const double oldY = piece->y();
    briskoFlying = true;
    // Removes the pop-up or pulse with its completion, which would otherwise restart the pulse
    // during the flight. It must come before the flight's tweens are added, or it would remove
    // those too.
    stop();
    // A tap during the pop-up ends it; the piece flies fully shown.
    piece->setAlpha(1);
    const auto c = g.cellCentre(target->pieceIndex);
    auto& juggler = pf::Juggler::main();
    juggler
        .tween(piece, 0.4,
               {.transition = "easeInOutSine",
                .onComplete = whileAlive([this, oldX, oldY] { placeBriskoPiece(oldX, oldY); })})
        ->moveTo(c.x, c.y)
        .scaleTo(s);
    // The piece swells to 1.4 times the board scale for 0.2 s and shrinks back over the next 0.2
    // s, landing at normal size as the 0.4 s flight ends.
    juggler.tween(piece, 0.2, {.transition = "easeOutSine"})->scaleTo(1.4 * s);
    juggler.tween(piece, 0.2, {.delay = 0.2, .transition = "easeInSine"})->scaleTo(s);
}

void PointAndClickMode::placeBriskoPiece(double oldPosX, double oldPosY) {
    auto piece = nextPiece;
    if (!piece || !piece->cluster) {
        briskoFlying = false;
        return;
    }
    const bool connected = board_.settleDrop(piece.get()).joined;
    if (connected) {
        briskoFlying = false;
        // The piece must be in the placed list before the next is popped, so that its own
        // neighbours count as candidates.
        briskoPlacedPieces.push_back(piece);
        popNextBriskoPiece();
    } else {
        // briskoFlying stays set during the 0.3 s return, so taps remain blocked until
        // pieceBackToPlace clears it.
        pf::Juggler::main()
            .tween(piece, 0.3, {.transition = "easeOutSine", .onComplete = whileAlive([this] { pieceBackToPlace(); })})
            ->moveTo(oldPosX, oldPosY);
    }
    Logger::log(std::string("isConnected = ") + (connected ? "true" : "false"));
}

void PointAndClickMode::pieceBackToPlace() {
    briskoFlying = false;
    if (!nextPiece) return;
    nextPiece->dropShadow = true;
    nextPiece->redraw();
    // press ended the pulse, so it is started again here.
    animateBriskoPiece();
}
