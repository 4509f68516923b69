/*
 * Gives a jigsaw piece its place among its neighbours, its membership of a cluster, and the coin
 * bonus it may carry for a limited time. Neighbours come from the board by index, and two pieces
 * count as joined when they share the same cluster object. Around a drop, storePreviousConnections
 * must run before clusters merge and checkNewConnectionsAndCollectCoins after, since the second
 * acts on what the first saved. A bonus starts in activateCoinBonus and ends either paid, through
 * collectCoinBonus, or unpaid, through endCoinBonus; both set coinBonusValue back to zero.
 */
#include "game/view/puzzle/PuzzlePiece.h"

#include "engine/model/GameAssets.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/SummaryModel.h"
#include "game/model/data/LevelData.h"
#include "game/view/common/ViewTools.h"
#include "game/view/puzzle/BoardHost.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/parts/BoardContext.h"
#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/support/Random.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

PuzzlePiece::PuzzlePiece() : PuzzlePieceBase(std::make_shared<pf::Sprite>()) {
    container2 = std::static_pointer_cast<pf::Sprite>(contentContainer);
    addChild(container2);
    setTouchable(false);
    // Both texture maps are filled under this one check, so they have to be set together.
    if (!bevelTextures) {
        bevelTextures = std::make_shared<TextureMap>();
        for (const char* key : {"top_straight", "right_straight", "top_male", "right_male", "top_female", "right_female"})
            (*bevelTextures)[key] = GameAssets::texture(std::string("bevel_") + key);
        shadowTextures = std::make_shared<TextureMap>();
        for (const char* key : {"right_straight", "right_male", "right_female"})
            (*shadowTextures)[key] = GameAssets::texture(std::string("shadow_") + key);
    }
    // The bonus images are made here but join the display list only when activateCoinBonus adds
    // them.
    coinBonus = view::centredImage("coin_bonus", 0, 0);
    sparkle1 = view::centredImage("particle_sparkle", 0, 0);
    sparkle1->setAlpha(0);
    sparkle2 = view::centredImage("particle_sparkle", 0, 0);
    sparkle2->setAlpha(0);
    // The token is a tween target of its own, so the bonus lifetime can be cancelled without
    // touching the coin's animation, and the other way round.
    coinBonusTimer_ = std::make_shared<pf::Token>();
}

// The signal slots are bound to the raw this pointer, so they must be disposed before the piece
// goes.
PuzzlePiece::~PuzzlePiece() { unsubscribeCoinBonus(); }

// The piece must already be owned by a shared_ptr, so nothing that calls this can run from the
// constructor.
std::shared_ptr<PuzzlePiece> PuzzlePiece::sharedPiece() {
    return std::static_pointer_cast<PuzzlePiece>(shared_from_this());
}

void PuzzlePiece::init(const Setup& setup) {
    // The board has to be set before resetPiece, which hands it to the new cluster.
    board_ = setup.board;
    resetPiece(setup.visualScale);
    PuzzlePieceBase::init(setup.index, setup.texture, /*isCompressed=*/false, setup.columns, setup.rows, setup.cut,
                          /*isOff=*/false, setup.renderTexture);
}

void PuzzlePiece::resetPiece(double _visualScale, bool forDemo) {
    visualScale = _visualScale;
    // Outside a demo the piece starts again as the sole member of a fresh cluster; a demo reset
    // leaves the cluster as it is.
    if (!forDemo) {
        cluster = std::make_shared<PieceCluster>();
        if (board_) cluster->init(*board_);
        cluster->addPiece(this);
    }
    resetBevelRenderSides();
    set_precisionHitTest(true);
    bevelStroke = true;
    dropShadow = false;
    dropShadowColor = 0;
    dropShadowThickness = 5;
    dropShadowAlpha = 0.6;
    dropShadowOffX = 1.5;
    dropShadowOffY = 1.5;
}

void PuzzlePiece::resetForPool() {
    // A bonus still running when its puzzle is left ends here unpaid, so the next puzzle that takes this
    // piece starts without it.
    endCoinBonus(false);
    cluster = nullptr;
    removeFromParent(false);
}

void PuzzlePiece::initFromPool() { clearStrokesAndFillCaches(); }

PuzzlePiece* PuzzlePiece::pieceAt(int index) const { return board_ ? board_->pieceAt(index) : nullptr; }

// Without a board the pieces count as one column: index 7 gives row 7, column 0.
int PuzzlePiece::getPieceRow(int index) const { return board_ ? board_->geometry().row(index) : index; }

int PuzzlePiece::getPieceColumn(int index) const { return board_ ? board_->geometry().column(index) : 0; }

// Applies one of BoardGeometry's index functions to this piece and looks the result up on the
// board. The result can be null, so callers have to check it.
PuzzlePiece* PuzzlePiece::neighbour(int (*of)(int index, int columns, int pieceCount)) const {
    return board_ ? pieceAt(of(pieceIndex, board_->geometry().columns, board_->pieceCount())) : nullptr;
}

PuzzlePiece* PuzzlePiece::getTopPiece() const { return neighbour(&BoardGeometry::topOf); }

PuzzlePiece* PuzzlePiece::getBottomPiece() const { return neighbour(&BoardGeometry::bottomOf); }

PuzzlePiece* PuzzlePiece::getLeftPiece() const { return neighbour(&BoardGeometry::leftOf); }

PuzzlePiece* PuzzlePiece::getRightPiece() const { return neighbour(&BoardGeometry::rightOf); }

int PuzzlePiece::getAdjacentPieceSide(const PuzzlePiece* piece) const {
    // Without this check a null piece would equal a missing neighbour and be reported as lying on
    // that side.
    if (!piece) return -1;
    if (piece == getLeftPiece()) return SIDE_LEFT;
    if (piece == getRightPiece()) return SIDE_RIGHT;
    if (piece == getTopPiece()) return SIDE_TOP;
    if (piece == getBottomPiece()) return SIDE_BOTTOM;
    return -1;
}

bool PuzzlePiece::hasConnectedPiece(PuzzlePiece* piece, bool releaseCoin, const char*) {
    if (!piece) return false;
    // Tests cluster membership, not adjacency. Two pieces that both lack a cluster don't count as
    // joined.
    const bool joined = piece->cluster && piece->cluster == cluster;
    if (joined && releaseCoin) {
        // Either piece may hold a bonus, so both are looked at. Collecting sets the value to zero,
        // so a later check of another side doesn't pay it again.
        if (piece->coinBonusValue > 0) piece->collectCoinBonus();
        if (coinBonusValue > 0) collectCoinBonus();
    }
    return joined;
}

void PuzzlePiece::storePreviousConnections() {
    hasTop = hasConnectedTopPiece();
    hasBottom = hasConnectedBottomPiece();
    hasLeft = hasConnectedLeftPiece();
    hasRight = hasConnectedRightPiece();
}

// Looks only at sides that were open at the last storePreviousConnections. If hasLeft was false
// and the left neighbour now shares the cluster, coins on either of the two are paid.
void PuzzlePiece::checkNewConnectionsAndCollectCoins() {
    if (!hasTop) hasConnectedTopPiece(true);
    if (!hasBottom) hasConnectedBottomPiece(true);
    if (!hasLeft) hasConnectedLeftPiece(true);
    if (!hasRight) hasConnectedRightPiece(true);
}

void PuzzlePiece::updateBevelRenderSides() {
    // 1 marks an open side and 0 a joined one. A side on the board's border has no neighbour and
    // stays 1.
    auto joinedTo = [this](PuzzlePiece* n) { return n && n->cluster && n->cluster == cluster ? 0 : 1; };
    bevelRenderSides[SIDE_TOP] = joinedTo(getTopPiece());
    bevelRenderSides[SIDE_BOTTOM] = joinedTo(getBottomPiece());
    bevelRenderSides[SIDE_LEFT] = joinedTo(getLeftPiece());
    bevelRenderSides[SIDE_RIGHT] = joinedTo(getRightPiece());
}

bool PuzzlePiece::hasOpenSideToANeighbour() const {
    const PuzzlePiece* sides[4] = {getLeftPiece(), getRightPiece(), getTopPiece(), getBottomPiece()};
    const int ids[4] = {SIDE_LEFT, SIDE_RIGHT, SIDE_TOP, SIDE_BOTTOM};
    // The neighbour must exist as well, because border sides are also marked 1: a corner piece
    // joined on its two inner sides gives false. The marks are those of the last
    // updateBevelRenderSides, not the clusters as they are now.
    for (int k = 0; k < 4; ++k)
        if (sides[k] && bevelRenderSides[ids[k]] == 1) return true;
    return false;
}

void PuzzlePiece::activateCoinBonus(int value) {
    auto& juggler = pf::Juggler::main();
    // Drops the slots and timer of an earlier bonus, so that its timeout can't end the new one.
    unsubscribeCoinBonus();
    juggler.removeTweens(coinBonusTimer_);
    coinBonusValue = value;

    LevelModel& lm = *Model::instance->level;
    const double lifetime = lm.current ? lm.current->coinBonusTime : 90;
    // The callback holds the piece weakly, so a pending timer doesn't keep it alive.
    std::weak_ptr<PuzzlePiece> weak = sharedPiece();
    juggler.tween(coinBonusTimer_, lifetime, {.onComplete = [weak] {
                                                  if (auto p = weak.lock()) p->timeoutCoinBonus();
                                              }});

    // A fade left from an earlier bonus would otherwise go on pulling the coin's alpha to 0.
    juggler.removeTweens(coinBonus);
    coinBonus->setX(pivotX());
    coinBonus->setY(pivotY());
    coinBonus->setVisible(true);
    coinBonus->setAlpha(1);
    addChild(coinBonus);
    addChild(sparkle1);
    addChild(sparkle2);
    animateSparkle(sparkle1, 0);
    animateSparkle(sparkle2, 0.6);
    animateCoin();

    // A level timeout or a completed puzzle ends the bonus unpaid, just as its own timer does.
    timeoutSlot_ = lm.s_timeout.add(this, &PuzzlePiece::timeoutCoinBonus);
    completeSlot_ = lm.s_puzzle_complete.add(this, &PuzzlePiece::timeoutCoinBonus);
}

void PuzzlePiece::animateCoin() {
    auto& juggler = pf::Juggler::main();
    coinBonus->setScaleX(0.5 * visualScale);
    coinBonus->setScaleY(0.5 * visualScale);
    juggler.tween(coinBonus, 1, {.transition = "easeOutSine"})->scaleTo(visualScale);
    std::weak_ptr<PuzzlePiece> weak = sharedPiece();
    // The delay equals the length of the growing tween, so the coin grows for one second, shrinks
    // for one, and then starts over. Removing the coin's tweens breaks the loop.
    juggler
        .tween(coinBonus, 1, {.delay = 1, .transition = "easeInSine", .onComplete = [weak] {
                                  if (auto p = weak.lock()) p->animateCoin();
                              }})
        ->scaleTo(0.5 * visualScale);
}

// Plays one round at a random spot on the piece, then calls itself. The delay is repeated in each
// round: with 0.6 the sparkle grows from 0.6 to 1.2 seconds, shrinks until 1.8 and restarts, while
// with 0 a round takes 1.2 seconds.
void PuzzlePiece::animateSparkle(const std::shared_ptr<pf::Image>& o, double delay) {
    auto& juggler = pf::Juggler::main();
    o->setX(double(pf::Random::intRange(0, int64_t(pieceWidth))));
    o->setY(double(pf::Random::intRange(0, int64_t(pieceHeight))));
    o->setAlpha(0);
    o->setScaleX(0.3);
    o->setScaleY(0.3);
    juggler.tween(o, 0.6, {.delay = delay, .transition = "easeOutSine"})->scaleTo(1.2).fadeTo(1);
    juggler.tween(o, 0.6, {.delay = delay + 0.6, .transition = "easeInSine"})->scaleTo(0.3).fadeTo(0);
    std::weak_ptr<PuzzlePiece> weak = sharedPiece();
    std::weak_ptr<pf::Image> weakImg = o;
    const auto again = [weak, weakImg, delay] {
        auto p = weak.lock();
        auto img = weakImg.lock();
        if (p && img) p->animateSparkle(img, delay);
    };
    // This tween spans both the growing and the shrinking, so it carries the restart. Each round
    // adds half a turn to the current rotation.
    juggler.tween(o, 1.2, {.delay = delay, .onComplete = again})->animate(
        "rotation", [](pf::Image& i) { return i.rotation(); }, [](pf::Image& i, double v) { i.setRotation(v); },
        o->rotation() + kPi);
}

void PuzzlePiece::stopSparkles() {
    auto& juggler = pf::Juggler::main();
    for (auto& s : {sparkle1, sparkle2}) {
        // This also removes the tween that would start the next round; the sparkle then fades from
        // whatever alpha it had reached.
        juggler.removeTweens(s);
        juggler.tween(s, 0.4, {})->fadeTo(0);
    }
}

void PuzzlePiece::unsubscribeCoinBonus() {
    if (timeoutSlot_) timeoutSlot_->dispose();
    if (completeSlot_) completeSlot_->dispose();
    timeoutSlot_ = nullptr;
    completeSlot_ = nullptr;
}

void PuzzlePiece::timeoutCoinBonus() { endCoinBonus(true); }

// Ends the bonus without paying it. With fade the images vanish over 0.4 seconds; without it they
// are hidden at once and no tween is left running, as a piece returning to the pool needs. It also
// runs for pieces that carry no bonus.
void PuzzlePiece::endCoinBonus(bool fade) {
    auto& juggler = pf::Juggler::main();
    unsubscribeCoinBonus();
    juggler.removeTweens(coinBonusTimer_);
    if (fade) {
        stopSparkles();
        juggler.removeTweens(coinBonus);
        juggler.tween(coinBonus, 0.4, {})->fadeTo(0);
    } else {
        for (auto& img : {sparkle1, sparkle2, coinBonus}) {
            juggler.removeTweens(img);
            img->setAlpha(0);
        }
        coinBonus->setVisible(false);
    }
    coinBonusValue = 0;
}

void PuzzlePiece::collectCoinBonus() {
    auto& juggler = pf::Juggler::main();
    BoardHost& host = BoardHost::current();
    host.playSound("sfx_collect_coin");
    unsubscribeCoinBonus();
    if (cluster) cluster->coinGained = true;
    juggler.removeTweens(coinBonusTimer_);
    stopSparkles();
    juggler.removeTweens(coinBonus);
    coinBonus->setVisible(false);

    LevelModel& lm = *Model::instance->level;
    // Paid before the board check, so the coins count even when there is no board to show the
    // effects on.
    lm.summary.bonusCoins += coinBonusValue;

    if (board_) {
        // The effects are children of the board's layer rather than of the piece, so they play on
        // independently of it and remove themselves when done.
        pf::DisplayObjectContainer& layer = board_->effectLayer();
        const double px = x(), py = y();
        auto boom = view::centredImage("boom_circle", px, py, 0.2);
        boom->setTouchable(false);
        boom->setBlendMode("add");
        layer.addChild(boom);
        juggler.tween(boom, 0.4, {.transition = "easeOut", .onComplete = [boom] { boom->removeFromParent(true); }})
            ->scaleTo(1.5)
            .fadeTo(0);

        auto coin = view::centredImage("coin_bonus", px, py, 0.2);
        coin->setTouchable(false);
        coin->setAlpha(0);
        layer.addChild(coin);
        juggler.tween(coin, 0.5, {.transition = "easeOutBack"})->fadeTo(1).scaleTo(1);
        // The rise is set to 2 seconds, but the fade below starts at 1.5 and removes the coin at
        // 1.9, just before the rise would end.
        juggler.tween(coin, 2, {.transition = "easeOut"})->moveToY(py - 60);
        juggler
            .tween(coin, 0.4,
                   {.delay = 1.5, .transition = "easeOutSine", .onComplete = [coin] { coin->removeFromParent(true); }})
            ->fadeTo(0);

        host.popParticles("ps_firework", px, py, 0.05);
        host.floatTextAnimation(px, py, "+" + std::to_string(coinBonusValue), 0.1, "font_silver", 36, 120);
    }
    // Cleared last, because the summary and the floating text above still read the value.
    coinBonusValue = 0;
}
