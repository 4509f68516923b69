/*
 * Plays a join in two stages, both reading the same JoinResult. The first repaints the piece
 * textures and sounds the connection; the second runs the seam flash, sends a counted score to the
 * gauge and picks one of three endings: the finish, a quip, or plain points and particles.
 * Positions come from the result and cell sizes from the board's geometry, read afresh at each
 * call.
 */
#include "game/view/puzzle/parts/JoinEffects.h"

#include <string>

#include "game/model/LevelModel.h"
#include "game/view/puzzle/BoardHost.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/parts/BoardContext.h"
#include "game/view/puzzle/parts/JoinResult.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/support/Random.h"

JoinEffects::JoinEffects(BoardContext& board, std::shared_ptr<pf::Sprite> highlightSprite,
                         std::shared_ptr<pf::Image> highlightGrad)
    : board_(board), highlightSprite_(std::move(highlightSprite)), highlightGrad_(std::move(highlightGrad)) {}

void JoinEffects::joined(const JoinResult& join) {
    if (!join.joined || join.instant) return;
    board_.refreshRenderTexture(true);
    BoardHost::current().playSound("sfx_pieceConnect");
}

// Starts the gradient one cell left of the seam box and slides it to one cell past the right edge,
// reaching a cell above and below, so the sweep enters and leaves outside the box.
void JoinEffects::flashSeams(const JoinResult& join) {
    // The flash sweeps the additive gradient through the strokes just laid into the mask.
    const BoardGeometry g = board_.geometry();
    const double pw = g.cellWidth;
    const double ph = g.cellHeight;
    highlightSprite_->setVisible(true);
    auto& juggler = pf::Juggler::main();
    // A sweep still running from an earlier join would go on moving the gradient, and its
    // completion would hide the sprite in the middle of this one.
    juggler.removeTweens(highlightGrad_.get());
    const int w = int(pw);
    highlightGrad_->setWidth(w);
    highlightGrad_->setHeight(int(int(join.maxY - join.minY) + 2 * ph));
    highlightGrad_->setX(int(join.minX - w));
    highlightGrad_->setY(join.minY - ph);
    // The callback owns the sprite through this copy and not through this object, so it can still
    // run after the effects are gone.
    auto sprite = highlightSprite_;
    // The time grows with the width: with cells 100 wide and a box 200 wide it is 200 / 100 * 0.2
    // + 0.3 = 0.7 s.
    juggler
        .tween(highlightGrad_, int(join.maxX - join.minX) / pw * 0.2 + 0.3,
               {.delay = 0.13, .transition = "linear", .onComplete = [sprite] { sprite->setVisible(false); }})
        ->moveToX(join.maxX + pw);
}

void JoinEffects::shown(const JoinResult& join, const JoinScore& score, bool complete) {
    if (!join.joined) return;
    if (!complete && !join.instant) flashSeams(join);
    if (join.instant) return;

    const BoardGeometry g = board_.geometry();
    const double cx = join.effectX;
    const double cy = join.effectY;
    const std::string points = "+" + std::to_string(score.points);
    BoardHost& host = BoardHost::current();
    if (score.scored) host.flyScoreToBar(cx - g.cellWidth / 2, cy - g.cellHeight / 2, points, score.combo);

    if (complete) {
        host.playSound("sfx_buyPowerup");
        host.playSound("sfx_fireworks");
        host.floatTextAnimation(PuzzleLayout::puzzleCenterX, PuzzleLayout::puzzleCenterY, "DONE!", 0, "font_silver", 50);
    } else if (join.newConnections > 4 && !join.coinGained) {
        // It takes at least five new joints without a coin to get here; four fall through to the
        // plain branch.
        host.popParticles("ps_magnet", cx, cy);
        const auto& quip = PieceCluster::progressQuipsAwesome[size_t(pf::Random::intRange(0, 4))];
        host.floatTextAnimationElasticLetters(cx, cy, quip, "font_colors", 28, 0, 0.8);
    } else {
        // Points float here only if they did not already fly to the gauge and no coin was paid.
        if (!join.coinGained && !score.scored)
            host.floatTextAnimationElasticLetters(cx, cy, points, "font_colors", 26, 0, 0.8);
        if (join.withPartner) host.popParticles("ps_magnet", cx, cy);
    }
}
