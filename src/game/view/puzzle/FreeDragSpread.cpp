/*
 * Lays the built pieces out at the start of a puzzle, fresh or from a save. The three main spreads
 * share one path: begin prepares the pieces and returns a walk of steps, each spread places them,
 * joinRestored joins the saved connected ones, and finish restores the points and lets go of the
 * save. saved_ is held only between begin and finish, and the steps point into its records, so a
 * walk must not be kept beyond its spread. plainGrid and resetForTimeout work outside this path
 * and read no save.
 */
#include "game/view/puzzle/FreeDragSpread.h"

#include <algorithm>
#include <cmath>

#include "engine/utils/Tools.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/SaveModel.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/PuzzleConfigData.h"
#include "game/model/data/PuzzleSaveData.h"
#include "game/view/puzzle/BoardHost.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/SpreadSpots.h"
#include "game/view/puzzle/Tray.h"
#include "game/view/puzzle/parts/FreeDragBoard.h"
#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/support/Random.h"

namespace {

LevelModel& level() { return *Model::instance->level; }

SpreadSpots::EdgeLayout layoutOf(const LevelData* data) {
    SpreadSpots::EdgeLayout l;
    const PuzzleConfigData* c = data ? data->get_config() : nullptr;
    // Without a config, or with no columns to spread over, the default layout stands; a
    // ySpreadCount of 0 is still accepted.
    if (!c || c->xSpreadCount <= 0 || c->ySpreadCount < 0) return l;
    l.xSpacingMultiplier = c->xSpacingMultiplier;
    l.ySpacingMultiplier = c->ySpacingMultiplier;
    l.xSpreadCount = c->xSpreadCount;
    l.ySpreadCount = c->ySpreadCount;
    l.useSideColumns = c->useSideColumns;
    l.cornerOffset = c->cornerOffset;
    l.xOffset = c->xOffset;
    l.yOffset = c->yOffset;
    return l;
}

// Sets the turn on the cluster and the piece together so that they agree, then updates the bevel
// before the redraw that shows it.
void turnPiece(PuzzlePiece& p, int rotation) {
    if (p.cluster) p.cluster->rotation = rotation;
    p.set_pieceRotation(rotation);
    p.forceBevelUpdate();
    p.redraw();
}

}  // namespace

bool FreeDragSpread::rotationOn() const {
    const LevelModel& lm = level();
    return lm.current && lm.current->rotateChance > 0;
}

// Readies every piece for a spread and returns the steps in placing order. k is both the index of
// the step's spot and, with a save, that of its record.
std::vector<FreeDragSpread::Step> FreeDragSpread::begin() {
    LevelModel& lm = level();
    const auto& pieces = board_.builtPieces();
    const int n = int(pieces.size());
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    pf::Random::shuffle(order);

    saved_ = nullptr;
    if (lm.current && Model::instance->saves) {
        const PuzzleSaveData* s = Model::instance->saves->getSavedPuzzle(lm.current->id);
        // A save that does not fit this puzzle is passed over and the start is fresh; the records
        // are indexed by piece below, so their number has to match.
        if (SpreadSpots::savedPuzzleFits(s, n, rotationOn(), lm.current->isPostPuzzle)) saved_ = s;
    }
    const double chance = lm.current ? lm.current->rotateChance : 0;
    std::vector<Step> walk;
    walk.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        Step step;
        step.k = k;
        // Records follow the built order, so a restored walk does too; a fresh one takes the
        // shuffled order. With order 2, 0, 1 the first spot goes to piece 2.
        step.piece = pieces[size_t(saved_ ? k : order[size_t(k)])];
        step.record = saved_ ? &saved_->piecesSaveData[size_t(k)] : nullptr;
        PuzzlePiece& p = *step.piece;
        // A flight or fade left from an earlier spread would go on overwriting the position and
        // alpha set from here on.
        pf::Juggler::main().removeTweens(step.piece);
        p.setScale(board_.boardScale());
        if (step.record) {
            // Only a piece on its own takes the saved turn and place; moving one member of a
            // larger cluster would pull it away from the others. A saved rotation of 5 is read as
            // 3, and -1 as 0.
            if (p.cluster && p.cluster->size() == 1) {
                turnPiece(p, std::clamp(step.record->rotation, 0, 3));
                p.setPosition(step.record->x, step.record->y);
            }
        } else if (rotationOn() && pf::Random::real() < chance && p.cluster && p.cluster->size() == 1) {
            p.cluster->setRandomInitialRotation();
        } else if (p.get_pieceRotation() != 0) {
            // A piece that gets no random turn may still carry one from before, so it is set
            // upright.
            turnPiece(p, 0);
        }
        p.setAlpha(1);
        walk.push_back(step);
    }
    return walk;
}

void FreeDragSpread::finish() {
    LevelModel& lm = level();
    if (saved_) {
        // A saved 120 with a maximum of 100 gives 100. The inner max keeps the upper bound from
        // falling below 0, for which clamp is undefined.
        lm.points = std::clamp(saved_->gainedPoints, 0, std::max(0, lm.maxPoints()));
        lm.s_updatePoints_instantFromSave.dispatch();
    }
    saved_ = nullptr;
    board_.refreshRenderTexture();
    auto& juggler = pf::Juggler::main();
    juggler.delayCall(0.1, [] { BoardHost::current().playSound("sfx_shufflePieces"); });
    // The centre is copied into the call because it runs after this method has returned.
    juggler.delayCall(0.7, [x = board_.centreX(), y = board_.centreY()] {
        BoardHost::current().floatTextAnimationElasticLetters(x, y, "GOOD LUCK!", "font_silver", 38, 0, 1, 1.4);
    });
}

void FreeDragSpread::flyTo(PuzzlePiece& p, double fromX, double fromY, double toX, double toY) {
    // The piece is put at its starting point at once and waits there through its random delay;
    // delay and duration both vary, so the pieces do not move as one block.
    p.setPosition(fromX, fromY);
    pf::TweenOptions o;
    o.transition = "easeOutSine";
    o.delay = pf::Random::real(0, FLY_DELAY_SECONDS);
    const double seconds = FLY_SECONDS + pf::Random::real(0, FLY_EXTRA_SECONDS);
    pf::Juggler::main().tween(p.sharedPiece(), seconds, o)->moveTo(toX, toY);
}

void FreeDragSpread::placeLoose(const Step& step, double spotX, double spotY, double fromX, double fromY, bool jitter) {
    PuzzlePiece& p = *step.piece;
    p.inTray = false;
    // startXY keeps the exact spot even when the piece lands beside it: with a spot at 200 and a
    // jitter of -3 it flies to 197, and startXY still says 200.
    p.startXY = {spotX, spotY};
    // A piece saved on the board stays where begin put it. One saved in the tray flies to a spot
    // instead, like a fresh piece.
    if (step.record && !step.record->inTray) return;
    const double jx = jitter ? Tools::random(-4, 4) : 0;
    const double jy = jitter ? Tools::random(-4, 4) : 0;
    flyTo(p, fromX, fromY, spotX + jx, spotY + jy);
}

// Needs all the saved pieces in position already, which begin sees to. The cluster size is read at
// each step, so a piece that an earlier one has just joined is not settled again.
void FreeDragSpread::joinRestored(const std::vector<Step>& walk) {
    for (const Step& s : walk) {
        if (!s.record || s.record->inTray || !s.record->connected) continue;
        if (s.piece->cluster && s.piece->cluster->size() == 1) board_.settleDrop(s.piece.get(), nullptr, true);
    }
}

SpreadSpots::Area FreeDragSpread::visibleArea() const {
    pf::DisplayObjectContainer& canvas = board_.pieceCanvas();
    // The part of the design space the window shows (a squarer screen crops it top and bottom).
    const pf::Stage* stage = canvas.stage();
    const pf::Rectangle area = stage ? stage->visibleArea() : pf::Rectangle(0, 0, Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT);
    // Both corners are taken into the canvas's own space, where the spots lie: on a canvas at
    // scale 0.5, a window 1000 wide covers 2000.
    const pf::Point topLeft = canvas.globalToLocal({area.x, area.y});
    const pf::Point bottomRight = canvas.globalToLocal({area.right(), area.bottom()});
    return {.x = topLeft.x, .y = topLeft.y, .width = bottomRight.x - topLeft.x, .height = bottomRight.y - topLeft.y};
}

double FreeDragSpread::pieceReach(const std::vector<Step>& walk) {
    // The farthest any piece's outline (its fill, tabs included) reaches from its centre, in any
    // direction, since a turn swaps the axes; the piece's other children (coin, shadows) do not count.
    double reach = 0;
    for (const Step& s : walk) {
        PuzzlePiece& p = *s.piece;
        if (!p.cachedTextureFill) continue;
        const pf::Rectangle b = p.cachedTextureFill->bounds(&p);
        const double px = p.pivotX(), py = p.pivotY();
        // With a pivot at 50 and a fill from -10 to 115, the reach is 60 to the left and 65 to the
        // right, so 65 counts. It is in the piece's own units, hence the board scale on return.
        reach = std::max({reach, px - b.x, b.right() - px, py - b.y, b.bottom() - py});
    }
    return reach * board_.boardScale();
}

void FreeDragSpread::onTheEdges(int centerX, int centerY, int spreadWidth, int spreadHeight) {
    const std::vector<Step> walk = begin();
    const LevelModel& lm = level();
    // A board at its full scale leaves little of the screen around it, so the layout's spots are brought
    // onto the screen: nothing pans or zooms, and a piece beyond its edges could never be seen or taken.
    const auto spots = SpreadSpots::fitInto(SpreadSpots::edges(int(walk.size()), centerX, centerY, spreadWidth,
                                                               spreadHeight, board_.geometry().cellWidth,
                                                               layoutOf(lm.current.get())),
                                            visibleArea(), pieceReach(walk));
    // No jitter here, as it could push a spot fitted against the screen's edge past it by up to 4
    // points.
    for (const Step& s : walk) placeLoose(s, spots[size_t(s.k)].x, spots[size_t(s.k)].y, centerX, centerY, false);
    joinRestored(walk);
    finish();
}

void FreeDragSpread::scaled() {
    const std::vector<Step> walk = begin();
    const pf::Rectangle area = board_.spreadArea();
    const BoardGeometry g = board_.geometry();
    const auto spots = SpreadSpots::workAreaSpiral(int(walk.size()), area.x, area.y, area.width, area.height,
                                                   g.cellWidth, g.cellHeight);
    for (const Step& s : walk)
        placeLoose(s, spots[size_t(s.k)].x, spots[size_t(s.k)].y, board_.centreX(), board_.centreY(), true);
    joinRestored(walk);
    finish();
}

// Fresh pieces go into the tray in their shuffled order. From a save, connected pieces stay on the
// board and are joined and faded in, while the rest are pushed into the tray afterwards, even
// those that lay loose on the board.
void FreeDragSpread::tray() {
    Tray& tray = board_.pieceTray();
    tray.initTray({.boardScale = board_.boardScale(),
                   .cellWidth = board_.geometry().cellWidth,
                   .centerX = double(board_.centreX())});
    const std::vector<Step> walk = begin();
    std::vector<std::shared_ptr<PuzzlePiece>> setAside;
    for (const Step& s : walk) {
        if (!s.record) {
            tray.pushPiece(s.piece, true);
        } else if (!s.record->connected) {
            setAside.push_back(s.piece);
        } else {
            s.piece->inTray = false;
        }
    }
    joinRestored(walk);
    for (const Step& s : walk) {
        if (!s.record || !s.record->connected) continue;
        s.piece->setAlpha(0);
        pf::Juggler::main().tween(s.piece, 0.4)->fadeTo(1);
    }
    // The restored walk runs in built order, so without this shuffle the pieces would enter the
    // tray in that order.
    pf::Random::shuffle(setAside);
    for (auto& p : setAside) tray.pushPiece(p, true);
    finish();
}

// Scatters the pieces from the centre over a plain grid, leaving turns, points and the save alone.
// Each lands up to 20 points off its spot on either axis, so one at 300 ends between 280 and 320.
void FreeDragSpread::plainGrid(int centerX, int centerY, int spreadWidth, int spreadHeight) {
    std::vector<std::shared_ptr<PuzzlePiece>> order = board_.builtPieces();
    const BoardGeometry g = board_.geometry();
    pf::Random::shuffle(order);
    const auto spots = SpreadSpots::grid(int(order.size()), g.columns, g.rows, centerX, centerY,
                                         spreadWidth, spreadHeight);
    for (size_t k = 0; k < order.size(); ++k) {
        PuzzlePiece& p = *order[k];
        board_.pieceCanvas().addChild(order[k]);
        const double x = spots[k].x + double(pf::Random::intRange(-20, 20));
        const double y = spots[k].y + double(pf::Random::intRange(-20, 20));
        p.setPosition(centerX, centerY);
        pf::TweenOptions o;
        o.transition = "easeOutSine";
        pf::Juggler::main().tween(order[k], 0.5 + pf::Random::real(0, 0.15), o)->moveTo(x, y);
    }
}

// Brings every built piece back to its unplayed state, upright and stacked at the middle of the
// screen, without spreading it. Tweens go first, or a running flight would carry a piece off
// again.
void FreeDragSpread::resetForTimeout() {
    const double bevelScale = board_.bevelScale();
    auto& juggler = pf::Juggler::main();
    for (auto& p : board_.builtPieces()) {
        juggler.removeTweens(p);
        p->resetFinalXY();
        p->resetPiece(bevelScale);
        p->inTray = false;
        p->set_pieceRotation(0);
        p->setRotation(0);
        p->forceBevelUpdate();
        board_.pieceCanvas().addChild(p);
        p->setPosition(Tools::SCREEN_WIDTH / 2.0, Tools::SCREEN_HEIGHT / 2.0);
        p->redraw();
        p->setAlpha(1);
    }
    // Emptied last, when the loop has already put every built piece back on the canvas.
    board_.setAside().clear();
}
