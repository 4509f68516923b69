#include "game/view/puzzle/PuzzleLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/model/GameAssets.h"
#include "engine/model/pooling/Pool.h"
#include "engine/utils/Tools.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/PuzzleConfigModel.h"
#include "game/model/data/BonusData.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/LevelGroupData.h"
#include "game/view/puzzle/BoardHelpers.h"
#include "game/view/puzzle/BoardHost.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/FreeDragMode.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/RotationHelper.h"
#include "game/view/puzzle/Tray.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/NativeMouseEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SubTexture.h"
#include "engine/Logger.h"
#include "platform/support/Random.h"

PuzzleLayout* PuzzleLayout::instance = nullptr;
int PuzzleLayout::puzzleCenterX = 360;
int PuzzleLayout::puzzleCenterY = 534;
double PuzzleLayout::MAX_SCALED_PUZZLE_SCALE = 0.8;
int PuzzleLayout::extraPieceHitArea = 5;

namespace {

constexpr int kPoolSize = 100;
constexpr int kHalfGap = 4;
const char* const kGreetings[3] = {"GOOD LUCK!", "ENJOY!", "HAVE FUN!"};

LevelModel& level() { return *Model::instance->level; }

std::shared_ptr<pf::Image> centredImage(const std::string& name) {
    auto img = std::make_shared<pf::Image>(GameAssets::texture(name));
    img->alignPivot();
    return img;
}

template <class T>
void eraseOne(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

PuzzleLayout::PuzzleLayout() {
    instance = this;
    startupCenterY_ = puzzleCenterY;

    renderTextureCanvasEven = std::make_shared<pf::Sprite>();
    renderTextureCanvasOdd = std::make_shared<pf::Sprite>();

    // The tray belongs to the free-drag mode; the point-and-click mode never shows it.
    tray = std::make_shared<Tray>();
    tray->setVisible(false);
    tray->setPosition(1118, 156);
    addChild(tray);

    shadowsMask = std::make_shared<pf::Quad>(100, 100);
    shadowsMask->setAlpha(0);
    addChild(shadowsMask);
    workArea = std::make_shared<pf::Quad>(10, 10, 0x000000);
    workArea->setAlpha(0.6);
    shadows = GameAssets::emptyImagePlaceholder();
    shadows->setColor(0x000000);
    shadows->setAlpha(0.1);
    shadows->setBlendMode("multiply");
    shadows->setMask(shadowsMask);
    addChild(shadows);

    puzzleCanvas = std::make_shared<pf::Sprite>();
    addChild(puzzleCanvas);
    rotateHelper = std::make_shared<pf::Sprite>();
    addChild(rotateHelper);

    // The helpers for turning every cluster at once lie hidden among the layers while they wait.
    Pool::generatePool<RotationHelper>(kPoolSize, static_cast<pf::DisplayObjectContainer*>(this));
    std::vector<std::shared_ptr<RotationHelper>> helpers;
    for (int i = 0; i < kPoolSize; ++i) helpers.push_back(Pool::pop<RotationHelper>());
    for (auto& h : helpers) addChild(h);
    for (auto it = helpers.rbegin(); it != helpers.rend(); ++it) Pool::push(*it);

    // The seam strokes only shape the flash: the container keeps its layer but is not drawn there,
    // while the mask pass still draws it into the stencil.
    highlightMaskContainer = std::make_shared<pf::Sprite>();
    highlightMaskContainer->setVisible(false);
    addChild(highlightMaskContainer);
    pieceRotateArrow = centredImage("piece_rotator");
    pieceRotateArrow->setAlpha(0);
    pieceRotateArrow->setTouchable(false);
    addChild(pieceRotateArrow);
    highlightSprite = std::make_shared<pf::Sprite>();
    highlightSprite->setVisible(false);
    highlightGrad = std::make_shared<pf::Image>(GameAssets::texture("highlightGradient"));
    highlightGrad->setBlendMode("add");
    highlightGrad->setAlpha(0.5);
    highlightSprite->addChild(highlightGrad);
    highlightSprite->setMask(highlightMaskContainer);
    addChild(highlightSprite);

    Pool::generatePool<PuzzlePiece>(kPoolSize);
    Pool::generatePool<PieceCluster>(kPoolSize);

    LevelModel& lm = level();
    slots_.push_back(Model::instance->player->s_activatePowerup.add(this, &PuzzleLayout::onActivatePowerup));
    slots_.push_back(lm.s_spawnBonus.add(this, &PuzzleLayout::onSpawnCoinBonus));
    slots_.push_back(lm.s_load_puzzle.add(this, &PuzzleLayout::onLoadPuzzle));
    slots_.push_back(lm.s_cleanup_puzzle.add(this, &PuzzleLayout::onCleanup));
    slots_.push_back(lm.s_find_pieces.add(this, &PuzzleLayout::onFindPieces));

    freeDrag = std::make_unique<FreeDragMode>(*this);
    boardHelpers = std::make_unique<BoardHelpers>(*this);
    PowerupTarget::setCurrent(boardHelpers.get());

    set_touchable(true);
    listenForContextLoss();
}

PuzzleLayout::~PuzzleLayout() {
    // Tweens of the waiting piece outlive the board; none may call back into it.
    if (nextPiece) pf::Juggler::main().removeTweens(nextPiece);
    GameAssets::removeTexturesRestored(this);
    for (auto& s : slots_)
        if (s) s->dispose();
    set_touchable(false);
    if (&PowerupTarget::current() == boardHelpers.get()) PowerupTarget::setCurrent(nullptr);
    if (instance == this) instance = nullptr;
}

BoardGeometry PuzzleLayout::geometry() const {
    BoardGeometry g;
    g.cornerX = puzzleCenterX - puzzleWidth / 2;
    g.cornerY = puzzleCenterY - puzzleHeight / 2;
    g.cellWidth = puzzlePieceWidth;
    g.cellHeight = puzzlePieceHeight;
    g.columns = puzzleColumns > 0 ? puzzleColumns : 1;
    g.rows = puzzleRows;
    return g;
}

void PuzzleLayout::onLoadPuzzle(std::shared_ptr<LevelData> data) {
    if (!data) {
        Logger::log("[Board] A puzzle without data was asked for; nothing is built");
        return;
    }
    const int count = data->availablePieces.empty() ? 0 : data->get_piecesCount();
    loadPuzzle(data->puzzle, count, data->group ? data->group->folder : std::string());
}

void PuzzleLayout::loadPuzzle(const std::string& name, int count, const std::string& folder) {
    PuzzleConfigModel& cfg = *Model::instance->puzzleConfig;
    puzzlePieces = count;
    puzzleColumns = cfg.getColumns(count);
    puzzleRows = cfg.getRows(count);
    level().currnetPiecesAmount = count;

    if (puzzleName && *puzzleName == name && GameAssets::hasTexture(name)) {
        onPuzzleLoaded();
        return;
    }
    if (puzzleName && *puzzleName != name) GameAssets::assets->removeTexture(*puzzleName, true);
    puzzleName = name;
    puzzleTexture = name;
    if (GameAssets::hasTexture(name)) {
        onPuzzleLoaded();
        return;
    }
    GameAssets::enqueueAsset(PuzzleConfigModel::PUZZLES_PATH + folder + name + PuzzleConfigModel::PUZZLES_EXT);
    GameAssets::assets->loadQueue([alive = alive(), this](double ratio) {
        if (alive.lock()) onPuzzleLoadProgress(ratio);
    });
}

void PuzzleLayout::onPuzzleLoadProgress(double ratio) {
    Logger::log("Loading puzzle... " + std::to_string(ratio));
    if (ratio < 1) return;
    pf::Juggler::main().delayCall(0.2, [alive = alive(), this] {
        if (!alive.lock()) return;
        // A picture that could not be read builds nothing: the running puzzle is told, refunds what was
        // paid and the player stays in the lobby.
        if (!GameAssets::hasTexture(puzzleTexture)) {
            Logger::log("[Board] The puzzle picture \"" + puzzleTexture + "\" could not be loaded; no puzzle is built");
            puzzleName.reset();
            level().puzzleLoadFailed();
            return;
        }
        onPuzzleLoaded();
    });
}

void PuzzleLayout::applyBuildPlacement(double W, double H) {
    LevelModel& lm = level();
    puzzleScale = Brisko::BRISKO_PUZZLE_SCALE;
    puzzleCenterY = startupCenterY_;
    const bool isTray = lm.current && lm.current->get_isTray();
    const bool isBig = lm.current && lm.current->get_isBig();
    const int count = puzzlePieces;
    if (isTray && isBig) {
        if (count == 120) puzzleCenterY += 5;
        else if (count == 153 || count == 190) puzzleCenterY += 12;
    } else if (isTray) {
        if (count == 104) {
            puzzleCenterY -= 35;
            puzzleScale *= 1.2;
        } else {
            puzzleCenterY -= 45;
            puzzleScale *= 1.1;
        }
    }
    if (lm.scalePuzzle || (isBig && !isTray)) {
        if (isBig) puzzleCenterY += 46;
        const double areaW = Tools::SCREEN_HEIGHT * 720.0 / 1280.0 - int(2 * Tools::liquidPad) - 6;
        const double areaH = 550;
        workArea->setWidth(areaW);
        workArea->setHeight(areaH);
        workArea->setPosition(puzzleCenterX - areaW / 2, puzzleCenterY - areaH / 2);
        const double fit = std::min(areaW / W, (areaH - 50) / H);
        puzzleScale = std::min(fit, MAX_SCALED_PUZZLE_SCALE);
        Logger::log("Scaled size " + std::to_string(puzzleScale));
    }
}

void PuzzleLayout::onPuzzleLoaded() {
    stopBriskoIdleAnim();
    Logger::log("P loaded...");
    auto texture = GameAssets::texture(puzzleTexture);
    if (!puzzleImgEven) {
        puzzleImgEven = std::make_shared<pf::Image>(texture);
        puzzleImgOdd = std::make_shared<pf::Image>(texture);
    } else {
        puzzleImgEven->setTexture(texture);
        puzzleImgEven->readjustSize();
        puzzleImgOdd->setTexture(texture);
        puzzleImgOdd->readjustSize();
    }
    renderTextureCanvasEven->addChild(puzzleImgEven);
    renderTextureCanvasOdd->addChild(puzzleImgOdd);

    const double W = puzzleImgEven->width();
    const double H = puzzleImgEven->height();
    puzzleWidthNotScaled = W;
    applyBuildPlacement(W, H);
    const double s = puzzleScale;
    puzzleWidth = W * s;
    puzzleHeight = H * s;

    // A few points of space between the halves keep the filtering at the odd half's top edge from
    // reaching into the even half.
    leftSinceBuild_ = false;
    pieceTextures = std::make_shared<pf::RenderTexture>(int(W), 2 * int(H) + kHalfGap, true, 1.5);
    renderTextureEven = std::make_shared<pf::SubTexture>(pieceTextures, pf::Rectangle(0, 0, int(W), int(H)),
                                                         std::nullopt, false);
    renderTextureOdd = std::make_shared<pf::SubTexture>(pieceTextures, pf::Rectangle(0, int(H) + kHalfGap, int(W), int(H)),
                                                        std::nullopt, false);
    renderTextureShadows = std::make_shared<pf::RenderTexture>(int(1.5 * W), int(1.5 * H), true, 0.5);
    shadows->setTexture(renderTextureShadows);
    shadows->readjustSize();
    shadows->alignPivot();
    shadows->setPosition(int(puzzleCenterX - 10), int(puzzleCenterY - 12));
    shadowsMask->setPosition(int(puzzleCenterX - 10), int(puzzleCenterY - 12));
    shadowsMask->setWidth(puzzleWidth);
    shadowsMask->setHeight(puzzleHeight);
    shadowsMask->alignPivot();

    briskoPlacedPieces.clear();

    LevelModel& lm = level();
    PuzzleConfigModel& cfg = *Model::instance->puzzleConfig;
    const CutPattern& cuts = cfg.getPieceConfig(puzzlePieces);
    const int columns = puzzleColumns > 0 ? puzzleColumns : 1;
    const double bevelScale = W / columns / 96;
    for (int i = 0; i < puzzlePieces; ++i) {
        auto piece = Pool::pop<PuzzlePiece>();
        piece->resetPiece(bevelScale);
        piece->setPosition(Tools::SCREEN_WIDTH / 2, Tools::SCREEN_HEIGHT / 2);
        std::array<int, 4> cut{0, 0, 0, 0};
        if (lm.puzzlePieceShape == 0) {
            if (size_t(i) < cuts.size()) {
                cut = cuts[size_t(i)];
            } else {
                Logger::log("[Board] No cut for piece " + std::to_string(i) + "; it gets straight sides");
            }
        }
        auto rt = (i % 2 == 0) ? renderTextureEven : renderTextureOdd;
        piece->init(i, puzzleTexture, false, columns, puzzleRows, cut, false, rt);
        piece->setVisible(true);
        pieces.push_back(piece);
        shuffledPieces.push_back(piece);
        puzzleCanvas->addChild(piece);
        if (i == 0) {
            puzzlePieceWidth = piece->pieceWidth * s;
            puzzlePieceHeight = piece->pieceHeight * s;
        }
        const int c = i % columns;
        const int r = i / columns;
        piece->bevelContainer->setPosition(c * piece->pieceWidth + piece->pieceWidth / 2 + 1.5,
                                           r * piece->pieceHeight + piece->pieceHeight / 2 + 1.5);
        ((i % 2 == 0) ? renderTextureCanvasEven : renderTextureCanvasOdd)->addChild(piece->bevelContainer);
    }
    refreshRenderTexture();
    pf::Random::shuffle(shuffledPieces);

    auto& juggler = pf::Juggler::main();
    juggler.delayCall(2.0, whileAlive([] {
        if (Model::instance && Model::instance->level) level().s_puzzle_ready.dispatch();
    }));
    juggler.delayCall(2.4, whileAlive([] { BoardHost::current().puzzleBuiltForStartCard(); }));
}

void PuzzleLayout::refreshRenderTexture(bool delayed) {
    if (!renderTextureEven || !renderTextureOdd || !pieceTextures) return;
    if (delayed) {
        auto& juggler = pf::Juggler::main();
        juggler.delayCall(0.02, whileAlive([this] { paintEven(); }));
        juggler.delayCall(0.02, whileAlive([this] { paintOdd(); }));
        juggler.delayCall(0.02, whileAlive([this] { paintShadows(); }));
        return;
    }
    paintEven();
    paintOdd();
    paintShadows();
}

void PuzzleLayout::paintEven() {
    const pf::Matrix identity;
    if (pieceTextures) pieceTextures->draw(*renderTextureCanvasEven, &identity);
}

void PuzzleLayout::paintOdd() {
    if (!pieceTextures || !renderTextureOdd) return;
    pf::Matrix below;
    below.translate(0, int(renderTextureOdd->height()) + kHalfGap);
    pieceTextures->draw(*renderTextureCanvasOdd, &below);
}

void PuzzleLayout::paintShadows() {
    if (renderTextureShadows) renderTextureShadows->drawBundled([this] { renderPieces(); });
}

void PuzzleLayout::renderPieces() {
    for (auto& p : briskoPlacedPieces) renderTextureShadows->draw(*p, &p->transformationMatrix());
}

void PuzzleLayout::onTexturesRestored() { refreshRenderTexture(true); }

void PuzzleLayout::releaseRenderTexturesIfHidden() {
    if (!leftSinceBuild_ || !pieceTextures || !parent() || parent()->visible()) return;
    pieceTextures->dispose();
    if (renderTextureShadows) renderTextureShadows->dispose();
    shadows->setTexture(nullptr);
    pieceTextures.reset();
    renderTextureEven.reset();
    renderTextureOdd.reset();
    renderTextureShadows.reset();
}

void PuzzleLayout::releaseRenderTexturesWhenHidden(double delay) {
    leftSinceBuild_ = true;
    pf::Juggler::main().delayCall(delay, whileAlive([this] { releaseRenderTexturesIfHidden(); }));
}

void PuzzleLayout::startPuzzle() {
    PieceCluster::moving = false;
    LevelModel& lm = level();
    PlayerModel& player = *Model::instance->player;
    player.puzzlesPlayed += 1;
    if (lm.current) player.lastLevelPlayed = lm.current->id;
    if (lm.isBrisko) {
        spreadPiecesBrisko();
    } else {
        freeDrag->start();
    }
}

void PuzzleLayout::onComplete() {
    stopBriskoIdleAnim();
    // The tray goes out of view; in the point-and-click mode it was never shown.
    if (tray->visible()) tray->trayIn();
}

void PuzzleLayout::onCleanup() {
    for (auto& p : pieces) {
        // The piece's bevels leave the texture canvas with it, so a later, smaller puzzle does not
        // repaint them under its picture.
        p->bevelContainer->removeFromParent(false);
        Pool::push(p);
    }
    pieces.clear();
    shuffledPieces.clear();
    putAsidePieces.clear();
    freeDrag->input().pickedUpPiece.reset();
    // A tray left open by a puzzle the player walked away from is not shown over the next one; the tray
    // spread opens it again.
    pf::Juggler::main().removeTweens(tray);
    tray->setVisible(false);
}

void PuzzleLayout::spreadPiecesBrisko() {
    briskoPlacedPieces.clear();
    briskoNotPlacedPieces.clear();
    // A flight cut short by leaving the last puzzle cannot block this one.
    briskoFlying = false;
    const int n = int(pieces.size());
    std::vector<int> order;
    order.resize(size_t(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    pf::Random::shuffle(order);

    puzzleTopLeftCorner = {puzzleCenterX - puzzleWidth / 2, puzzleCenterY - puzzleHeight / 2};
    const BoardGeometry g = geometry();
    const double s = puzzleScale;
    for (int idx : order) {
        auto& p = pieces[size_t(idx)];
        const auto c = g.cellCentre(p->pieceIndex);
        p->setScale(s);
        p->inTray = false;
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
    while (briskoPlacedPieces.size() < 0.3 * n && !briskoNotPlacedPieces.empty()) {
        const int k = Tools::randomInt(0, int(briskoNotPlacedPieces.size()) - 1);
        briskoPlacedPieces.push_back(briskoNotPlacedPieces[size_t(k)]);
        briskoNotPlacedPieces.erase(briskoNotPlacedPieces.begin() + k);
    }
    for (auto& p : briskoNotPlacedPieces) {
        p->setVisible(false);
        p->setPosition(puzzleCenterX, Brisko::PIECE_POP_Y);
    }
    nextPiece = nullptr;
    popNextBriskoPiece();
    const std::vector<std::shared_ptr<PuzzlePiece>> placed = briskoPlacedPieces;
    for (auto& p : placed)
        if (p->cluster && p->cluster->size() == 1) p->cluster->drop(p.get(), nullptr, true);
    refreshRenderTexture();

    const std::string greeting = kGreetings[std::clamp(Tools::randomInt(0, 2), 0, 2)];
    auto& juggler = pf::Juggler::main();
    juggler.delayCall(0.1, [] { BoardHost::current().playSound("sfx_shufflePieces"); });
    juggler.delayCall(0.7, [greeting] {
        BoardHost::current().floatTextAnimationElasticLetters(puzzleCenterX, puzzleCenterY, greeting, "font_silver", 45,
                                                              0, 1, 1.4);
    });
}

void PuzzleLayout::popNextBriskoPiece() {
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
    addChild(piece);
    pf::TweenOptions o;
    o.transition = "easeOutBack";
    o.onComplete = whileAlive([this] { animateBriskoPiece(); });
    pf::Juggler::main().tween(piece, 0.5, o)->fadeTo(1).scaleTo(puzzleScale);
    const pf::Point at = localToGlobal({piece->x(), piece->y()});
    BoardHost::current().popParticlesAtTarget("ps_magnet", at.x, at.y, 0.03);
}

void PuzzleLayout::animateBriskoPiece() {
    if (!nextPiece) return;
    auto& juggler = pf::Juggler::main();
    const double s = puzzleScale;
    pf::TweenOptions up;
    up.transition = "easeInOutSine";
    juggler.tween(nextPiece, 2, up)->scaleTo(1.05 * s);
    pf::TweenOptions down;
    down.transition = "easeInOutSine";
    down.delay = 2;
    down.onComplete = whileAlive([this] { animateBriskoPiece(); });
    juggler.tween(nextPiece, 2, down)->scaleTo(s);
}

void PuzzleLayout::stopBriskoIdleAnim() {
    if (nextPiece) pf::Juggler::main().removeTweens(nextPiece);
}

bool PuzzleLayout::set_touchable(bool value) {
    // A drag cut off here would never see its release: the cluster is dropped where it is.
    if (!value && freeDrag && Model::instance && Model::instance->level && !level().isBrisko) freeDrag->stop();
    setTouchable(value);
    listenForPresses(value);
    return value;
}

bool PuzzleLayout::onMouseDown(double windowX, double windowY, const pf::Rectangle& viewport) {
    BoardHost& host = BoardHost::current();
    if (!touchable() || !host.levelTouchable()) return false;
    if (host.isPopupShown()) return false;
    if (pieces.empty()) return false;
    freeDrag->input().allowRotation = true;
    if (level().isBrisko) {
        mouseDownBrisko(windowX, windowY, viewport);
        return false;
    }
    const pf::Point p = toDesign(windowX, windowY, viewport);
    lastPress = p;
    return freeDrag->press(p.x, p.y);
}

void PuzzleLayout::mouseDownBrisko(double windowX, double windowY, const pf::Rectangle& viewport) {
    if (briskoFlying || PieceCluster::moving || !nextPiece || pieces.empty()) return;
    const pf::Point p = toDesign(windowX, windowY, viewport);
    lastPress = p;
    const BoardGeometry g = geometry();
    const int t = BoardGeometry::tapTolerance(pieces.front()->pieceWidth, puzzleScale);
    std::shared_ptr<PuzzlePiece> target;
    for (auto& q : briskoNotPlacedPieces) {
        const auto c = g.cellCentre(q->pieceIndex);
        if (BoardGeometry::inTapSquare(int(p.x), int(p.y), c.x, c.y, t)) {
            target = q;
            break;
        }
    }
    if (!target) return;

    auto piece = nextPiece;
    const double oldX = piece->x();
    const double oldY = piece->y();
    briskoFlying = true;
    stopBriskoIdleAnim();
    // A tap during the pop-up ends it; the piece flies fully shown.
    piece->setAlpha(1);
    const auto c = g.cellCentre(target->pieceIndex);
    const double s = puzzleScale;
    auto& juggler = pf::Juggler::main();
    pf::TweenOptions flight;
    flight.transition = "easeInOutSine";
    flight.onComplete = whileAlive([this, oldX, oldY] { placeBriskoPiece(oldX, oldY); });
    juggler.tween(piece, 0.4, flight)->moveTo(c.x, c.y).scaleTo(s);
    pf::TweenOptions grow;
    grow.transition = "easeOutSine";
    juggler.tween(piece, 0.2, grow)->scaleTo(1.4 * s);
    pf::TweenOptions shrink;
    shrink.transition = "easeInSine";
    shrink.delay = 0.2;
    juggler.tween(piece, 0.2, shrink)->scaleTo(s);
}

void PuzzleLayout::placeBriskoPiece(double oldPosX, double oldPosY) {
    auto piece = nextPiece;
    if (!piece || !piece->cluster) {
        briskoFlying = false;
        return;
    }
    const bool connected = piece->cluster->drop(piece.get());
    if (connected) {
        briskoFlying = false;
        briskoPlacedPieces.push_back(piece);
        popNextBriskoPiece();
    } else {
        pf::TweenOptions back;
        back.transition = "easeOutSine";
        back.onComplete = whileAlive([this] { pieceBackToPlace(); });
        pf::Juggler::main().tween(piece, 0.3, back)->moveTo(oldPosX, oldPosY);
    }
    Logger::log(std::string("isConnected = ") + (connected ? "true" : "false"));
}

void PuzzleLayout::pieceBackToPlace() {
    briskoFlying = false;
    if (!nextPiece) return;
    nextPiece->dropShadow = true;
    nextPiece->redraw();
    animateBriskoPiece();
}

void PuzzleLayout::onSpawnCoinBonus(BonusData bonus) {
    if (bonus.type != BonusData::COINS) return;
    for (auto& p : shuffledPieces) {
        if (p->coinBonusValue != 0) continue;
        PuzzlePiece* sides[4] = {p->getLeftPiece(), p->getRightPiece(), p->getTopPiece(), p->getBottomPiece()};
        const int ids[4] = {PuzzlePieceBase::SIDE_LEFT, PuzzlePieceBase::SIDE_RIGHT, PuzzlePieceBase::SIDE_TOP,
                            PuzzlePieceBase::SIDE_BOTTOM};
        for (int k = 0; k < 4; ++k) {
            if (sides[k] && p->bevelRenderSides[ids[k]] == 1) {
                p->activateCoinBonus(bonus.value);
                return;
            }
        }
    }
}

void PuzzleLayout::onMouseMove(double windowX, double windowY, const pf::Rectangle& viewport) {
    if (level().isBrisko) return;
    const pf::Point p = toDesign(windowX, windowY, viewport);
    freeDrag->move(p.x, p.y);
}

void PuzzleLayout::onMouseUp() {
    if (level().isBrisko) return;
    freeDrag->release();
}

void PuzzleLayout::endDrag() {
    if (level().isBrisko) return;
    freeDrag->stop();
}

void PuzzleLayout::onFindPieces() { boardHelpers->onFindPieces(); }

void PuzzleLayout::onActivatePowerup(int id) { boardHelpers->onActivatePowerup(id); }

void PuzzleLayout::edgesToggle(bool on) { boardHelpers->edgesToggle(on); }

void PuzzleLayout::resetForTimeout() { freeDrag->spread().resetForTimeout(); }

pf::Point PuzzleLayout::toDesign(double windowX, double windowY, const pf::Rectangle& viewport) const {
    const pf::Stage* st = listeningStage_ ? listeningStage_ : stage();
    const double w = st ? st->stageWidth() : Tools::SCREEN_WIDTH;
    const double h = st ? st->stageHeight() : Tools::SCREEN_HEIGHT;
    const auto p = BoardGeometry::nativeToDesign(windowX, windowY, viewport.x, viewport.y, viewport.width,
                                                 viewport.height, w, h);
    return {p.x, p.y};
}

void PuzzleLayout::listenForPresses(bool on) {
    wantsPresses_ = on;
    if (!on) {
        if (listeningStage_) {
            listeningStage_->removeEventListener(pf::NativeMouseEvent::PRESS, this, &PuzzleLayout::onNativePress);
            listeningStage_->removeEventListener(pf::NativeMouseEvent::MOVE, this, &PuzzleLayout::onNativeMove);
            listeningStage_->removeEventListener(pf::NativeMouseEvent::RELEASE, this, &PuzzleLayout::onNativeRelease);
            listeningStage_ = nullptr;
        }
        return;
    }
    pf::Stage* st = stage();
    if (!st) {
        // Made before the level screen is on the stage: listen as soon as the board gets there.
        if (!hasEventListener(pf::Event::ADDED_TO_STAGE, this, &PuzzleLayout::onAddedToStage))
            addEventListener(pf::Event::ADDED_TO_STAGE, this, &PuzzleLayout::onAddedToStage);
        return;
    }
    if (listeningStage_ == st) return;
    listenForPresses(false);
    wantsPresses_ = true;
    listeningStage_ = st;
    st->addEventListener(pf::NativeMouseEvent::PRESS, this, &PuzzleLayout::onNativePress);
    st->addEventListener(pf::NativeMouseEvent::MOVE, this, &PuzzleLayout::onNativeMove);
    st->addEventListener(pf::NativeMouseEvent::RELEASE, this, &PuzzleLayout::onNativeRelease);
}

void PuzzleLayout::onAddedToStage(pf::Event&) {
    if (wantsPresses_) listenForPresses(true);
    if (pf::Stage* st = stage()) {
        if (!st->hasEventListener(pf::Event::CONTEXT_CREATED, this, &PuzzleLayout::onContextCreated))
            st->addEventListener(pf::Event::CONTEXT_CREATED, this, &PuzzleLayout::onContextCreated);
    }
}

void PuzzleLayout::onNativePress(pf::Event& event) {
    if (auto* e = pf::NativeMouseEvent::from(event))
        if (onMouseDown(e->windowX(), e->windowY(), e->viewport())) event.stopImmediatePropagation();
}

void PuzzleLayout::onNativeMove(pf::Event& event) {
    if (auto* e = pf::NativeMouseEvent::from(event)) onMouseMove(e->windowX(), e->windowY(), e->viewport());
}

void PuzzleLayout::onNativeRelease(pf::Event&) { onMouseUp(); }

void PuzzleLayout::listenForContextLoss() {
    if (!hasEventListener(pf::Event::ADDED_TO_STAGE, this, &PuzzleLayout::onAddedToStage))
        addEventListener(pf::Event::ADDED_TO_STAGE, this, &PuzzleLayout::onAddedToStage);
    GameAssets::onTexturesRestored(this, [this] { onTexturesRestored(); });
}

void PuzzleLayout::onContextCreated() {
    // The shared programs of the piece drawing are made again and handed to every piece's picture
    // material; the piece textures themselves are repainted once the asset manager has its textures back.
    PuzzlePieceBase::vs_standard = pf::Shader::standardVertex();
    PuzzlePieceBase::ps_texture = pf::Shader::textureFragment();
    for (auto& p : pieces)
        if (p->materialTextured) p->materialTextured->setShaders(PuzzlePieceBase::vs_standard, PuzzlePieceBase::ps_texture);
    // The piece textures came back blank; they are painted again once the picture is back too.
    refreshRenderTexture(true);
}
