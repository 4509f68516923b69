/*
 * Builds and hosts the puzzle board: it loads the picture, cuts it into pooled pieces, passes the
 * player's input to the active mode and returns the pieces afterwards. A load notice runs through
 * loadPuzzle, the asset queue if the picture is not in memory, and onPuzzleLoaded, which makes the
 * pieces and announces them after a pause; startPuzzle then starts the mode. The level's isBrisko
 * flag chooses between point-and-click and free drag each time it is asked. onCleanup has to run
 * between two builds, because a build appends to the piece lists. Delayed work checks that the
 * board still exists before it touches it.
 */
#include "game/view/puzzle/PuzzleLayout.h"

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
#include "engine/Logger.h"
#include "game/view/common/ViewTools.h"
#include "game/view/puzzle/BoardHost.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/PieceCanvas.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/RotationHelper.h"
#include "game/view/puzzle/Tray.h"
#include "game/view/puzzle/parts/BoardInput.h"
#include "game/view/puzzle/parts/BoardJoins.h"
#include "game/view/puzzle/parts/BuildPlacement.h"
#include "game/view/puzzle/parts/PieceTextures.h"
#include "game/view/puzzle/parts/PointAndClickMode.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Clock.h"
#include "platform/display/Stage.h"
#include "platform/support/Random.h"

// Names the board constructed last; a destructor clears it only if it still names that board.
PuzzleLayout* PuzzleLayout::instance = nullptr;
int PuzzleLayout::puzzleCenterX = 360;
// A starting value only: applyBuildPlacement overwrites it for every build.
int PuzzleLayout::puzzleCenterY = 534;
double PuzzleLayout::MAX_SCALED_PUZZLE_SCALE = 0.8;
int PuzzleLayout::extraPieceHitArea = 5;

namespace {

constexpr int kPoolSize = 100;

// Follows both pointers unchecked, so it may be called only while the model and its level exist.
// Code that can run without them, such as mode and set_touchable, tests first.
LevelModel& level() { return *Model::instance->level; }

}  // namespace

PuzzleLayout::PuzzleLayout() {
    instance = this;
    BoardPictures::setCurrent(this);
    // Kept because each build changes the static centre, while the placement has to be worked out
    // from the original one.
    startupCentreY_ = puzzleCenterY;

    // The tray belongs to the free-drag mode; the point-and-click mode never shows it.
    tray = std::make_shared<Tray>();
    tray->setVisible(false);
    tray->setPosition(1118, 156);
    addChild(tray);

    pointAndClick_ = std::make_unique<PointAndClickMode>(*this);
    freeDrag_ = std::make_unique<FreeDragMode>(*this);
    helpers_ = std::make_unique<BoardHelpers>(*this);
    PowerupTarget::setCurrent(helpers_.get());
    // The placed pieces are asked for through a callback, so the textures see the mode's current
    // list each time and not a copy from construction.
    textures_ = std::make_unique<PieceTextures>(
        [this]() -> const PieceTextures::PieceList& { return pointAndClick_->placedPieces(); });
    addChild(textures_->shadowsMask);
    // Not added to the display here: its position and size serve as the rectangle that spreadArea
    // hands out.
    workArea = std::make_shared<pf::Quad>(10, 10, 0x000000);
    workArea->setAlpha(0.6);
    addChild(textures_->shadows);

    puzzleCanvas = std::make_shared<PieceCanvas>();
    addChild(puzzleCanvas);
    rotateHelper = std::make_shared<pf::Sprite>();
    addChild(rotateHelper);

    // The helpers for turning every cluster at once lie hidden among the layers while they wait.
    RotationHelper::fillPool(*this, kPoolSize);

    // The seam strokes only shape the flash: the container keeps its layer but is not drawn there,
    // while the mask pass still draws it into the stencil.
    highlightMaskContainer = std::make_shared<pf::Sprite>();
    highlightMaskContainer->setVisible(false);
    addChild(highlightMaskContainer);
    pieceRotateArrow = view::centredImage("piece_rotator", 0, 0);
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
    // Comes after the highlight sprites, since the join effects are handed both of them.
    joins_ = std::make_unique<BoardJoins>(*this, JoinEffects(*this, highlightSprite, highlightGrad));

    Pool::generatePool<PuzzlePiece>(kPoolSize);
    Pool::generatePool<PieceCluster>(kPoolSize);

    LevelModel& lm = level();
    // The slots are kept so that the destructor can dispose them; a notice sent later would
    // otherwise call a board that is gone.
    slots_.push_back(Model::instance->player->s_activatePowerup.add(this, &PuzzleLayout::onActivatePowerup));
    slots_.push_back(lm.s_spawnBonus.add(this, &PuzzleLayout::onSpawnCoinBonus));
    slots_.push_back(lm.s_load_puzzle.add(this, &PuzzleLayout::onLoadPuzzle));
    slots_.push_back(lm.s_cleanup_puzzle.add(this, &PuzzleLayout::onCleanup));
    slots_.push_back(lm.s_find_pieces.add(this, &PuzzleLayout::onFindPieces));

    // The mode is looked up at every event, so the same listeners serve both kinds of level. A
    // press goes through pressed, which has something to set before the mode sees it.
    input_ = std::make_unique<BoardInput>(
        *this, BoardInput::Receiver{.holdsPieces = [this] { return !pieces.empty(); },
                                    .press = [this](const BoardPointer& at) { pressed(at); },
                                    .move = [this](const BoardPointer& at) {
                                        if (BoardMode* m = mode()) m->move(at);
                                    },
                                    .release = [this](const BoardPointer& at) {
                                        if (BoardMode* m = mode()) m->release(at);
                                    }});
    // Only possible now, because set_touchable uses input_ and may ask freeDrag_ to stop.
    set_touchable(true);
    listenForContextLoss();
}

PuzzleLayout::~PuzzleLayout() {
    GameAssets::removeTexturesRestored(this);
    for (auto& s : slots_)
        if (s) s->dispose();
    // Runs while the modes and the input still exist, so a drag in progress is put down and the
    // listening ends before the members are destroyed.
    set_touchable(false);
    // Each shared registration is cleared only if it is still this board's, so a board built in
    // the meantime keeps its own.
    if (&PowerupTarget::current() == helpers_.get()) PowerupTarget::setCurrent(nullptr);
    if (instance == this) instance = nullptr;
    if (&BoardPictures::current() == this) BoardPictures::setCurrent(nullptr);
}

// Null without a model or level, so callers test the result before they use it.
BoardMode* PuzzleLayout::mode() {
    if (!Model::instance || !Model::instance->level) return nullptr;
    return level().isBrisko ? static_cast<BoardMode*>(pointAndClick_.get()) : freeDrag_.get();
}

PuzzlePiece* PuzzleLayout::pieceAt(int index) const {
    return index >= 0 && index < int(pieces.size()) ? pieces[size_t(index)].get() : nullptr;
}

pf::Rectangle PuzzleLayout::spreadArea() const {
    return {workArea->x(), workArea->y(), workArea->width(), workArea->height()};
}

// A picture 768 wide in 8 columns gives 96 / 96 = 1, one of 1152 gives 1.5. The picture's unscaled
// width is used, so the board's scale does not enter, and a column count of 0 is taken as 1.
double PuzzleLayout::bevelScale() const { return puzzleWidthNotScaled / (puzzleColumns > 0 ? puzzleColumns : 1) / 96; }

BoardGeometry PuzzleLayout::geometry() const {
    BoardGeometry g;
    // The centre is fixed and the corner follows from the size: a board 600 wide centred on 360
    // starts at 60.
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
    // The piece count is asked for only when the list of available pieces has entries; otherwise 0
    // goes on and no piece is made.
    const int count = data->availablePieces.empty() ? 0 : data->get_piecesCount();
    loadPuzzle(data->puzzle, count, data->group ? data->group->folder : std::string());
}

void PuzzleLayout::loadPuzzle(const std::string& name, int count, const std::string& folder) {
    PuzzleConfigModel& cfg = *Model::instance->puzzleConfig;
    puzzlePieces = count;
    // The grid is set before the picture is looked at, because two of the paths below build at
    // once and need it.
    puzzleColumns = cfg.getColumns(count);
    puzzleRows = cfg.getRows(count);
    level().currnetPiecesAmount = count;

    // The same picture still in memory, as when a puzzle is played again, is built without another
    // load.
    if (puzzleName && *puzzleName == name && GameAssets::hasTexture(name)) {
        onPuzzleLoaded();
        return;
    }
    // Only a different picture is removed, so at most the one of the running puzzle stays loaded
    // by this board.
    if (puzzleName && *puzzleName != name) GameAssets::assets->removeTexture(*puzzleName, true);
    puzzleName = name;
    puzzleTexture = name;
    if (GameAssets::hasTexture(name)) {
        onPuzzleLoaded();
        return;
    }
    GameAssets::enqueueAsset(PuzzleConfigModel::PUZZLES_PATH + folder + name + PuzzleConfigModel::PUZZLES_EXT);
    // Loading can outlast the board. The captured token is checked first, and this is used only if
    // the board still exists.
    GameAssets::assets->loadQueue([alive = alive(), this](double ratio) {
        if (alive.lock()) onPuzzleLoadProgress(ratio);
    });
}

void PuzzleLayout::onPuzzleLoadProgress(double ratio) {
    Logger::log("Loading puzzle... " + std::to_string(ratio));
    // Called for each step of progress; only the last one, at ratio 1, goes on to the build.
    if (ratio < 1) return;
    pf::Juggler::main().delayCall(0.2, [alive = alive(), this] {
        if (!alive.lock()) return;
        // A picture that could not be read builds nothing: the running puzzle is told, refunds what was
        // paid and the player stays in the lobby.
        if (!GameAssets::hasTexture(puzzleTexture)) {
            Logger::log("[Board] The puzzle picture \"" + puzzleTexture + "\" could not be loaded; no puzzle is built");
            // Forgetting the name keeps the next load from removing a picture that never arrived.
            puzzleName.reset();
            level().puzzleLoadFailed();
            return;
        }
        onPuzzleLoaded();
    });
}

// Takes the picture's unscaled size and sets the scale and vertical centre that onPuzzleLoaded
// multiplies and places with, so it has to run before the board's size is computed.
void PuzzleLayout::applyBuildPlacement(double W, double H) {
    LevelModel& lm = level();
    const BuildPlacement placed = BuildPlacement::of(
        {.tray = lm.current && lm.current->get_isTray(),
         .big = lm.current && lm.current->get_isBig(),
         .scaledMode = lm.scalePuzzle,
         .pieces = puzzlePieces,
         .width = W,
         .height = H},
        {.startupCentreY = startupCentreY_,
         .baseScale = Brisko::BRISKO_PUZZLE_SCALE,
         .centreX = puzzleCenterX,
         .stageWidth = 720,
         .stageHeight = 1280,
         .screenHeight = Tools::SCREEN_HEIGHT,
         .liquidPad = Tools::liquidPad,
         .maxScaledScale = MAX_SCALED_PUZZLE_SCALE});
    puzzleCenterY = placed.centreY;
    puzzleScale = placed.scale;
    // A placement that is not fitted leaves the work area as the build before set it.
    if (placed.fitted) {
        workArea->setWidth(placed.areaWidth);
        workArea->setHeight(placed.areaHeight);
        workArea->setPosition(placed.areaX, placed.areaY);
        Logger::log("Scaled size " + std::to_string(puzzleScale));
    }
}

void PuzzleLayout::onPuzzleLoaded() {
    stopBriskoIdleAnim();
    Logger::log("P loaded...");
    double W = 0, H = 0;
    textures_->setPicture(GameAssets::texture(puzzleTexture), W, H);
    // Stored before scaling, as bevelScale, used for every piece below, works with the plain
    // width.
    puzzleWidthNotScaled = W;
    applyBuildPlacement(W, H);
    const double s = puzzleScale;
    puzzleWidth = W * s;
    puzzleHeight = H * s;

    // Comes before the loop, because each piece is given its render texture as it is initialised.
    textures_->build(W, H, puzzleWidth, puzzleHeight, puzzleCenterX, puzzleCenterY);
    // onCleanup does not empty this list, so pieces placed in the last puzzle are dropped from it
    // here.
    pointAndClick_->briskoPlacedPieces.clear();

    LevelModel& lm = level();
    PuzzleConfigModel& cfg = *Model::instance->puzzleConfig;
    const CutPattern& cuts = cfg.getPieceConfig(puzzlePieces);
    const int columns = puzzleColumns > 0 ? puzzleColumns : 1;
    for (int i = 0; i < puzzlePieces; ++i) {
        auto piece = Pool::pop<PuzzlePiece>();
        // Zeros mean straight sides. They stay for any shape setting other than 0, and for a piece
        // the cut pattern does not reach.
        std::array<int, 4> cut{0, 0, 0, 0};
        if (lm.puzzlePieceShape == 0) {
            if (size_t(i) < cuts.size()) {
                cut = cuts[size_t(i)];
            } else {
                Logger::log("[Board] No cut for piece " + std::to_string(i) + "; it gets straight sides");
            }
        }
        piece->init({.board = this,
                     .index = i,
                     .visualScale = bevelScale(),
                     .texture = puzzleTexture,
                     .columns = columns,
                     .rows = puzzleRows,
                     .cut = cut,
                     .renderTexture = textures_->textureFor(i)});
        piece->setPosition(Tools::SCREEN_WIDTH / 2, Tools::SCREEN_HEIGHT / 2);
        piece->setVisible(true);
        // Both lists share the same pieces. This one keeps the build order, so that pieceAt finds
        // a piece by its own index, while the other is shuffled below.
        pieces.push_back(piece);
        shuffledPieces.push_back(piece);
        puzzleCanvas->addChild(piece);
        // The first piece sets the cell size for the whole board. Its measures are unscaled, so
        // they are multiplied by the same factor as the board.
        if (i == 0) {
            puzzlePieceWidth = piece->pieceWidth * s;
            puzzlePieceHeight = piece->pieceHeight * s;
        }
        textures_->addBevels(*piece, columns);
    }
    // Done once after the loop, when every piece has added its bevels to the textures.
    refreshRenderTexture();
    pf::Random::shuffle(shuffledPieces);

    auto& juggler = pf::Juggler::main();
    // The ready notice comes 2 s after the build and the start card's call 0.4 s after that.
    // Neither runs if the board is gone by then.
    juggler.delayCall(2.0, whileAlive([] {
        if (Model::instance && Model::instance->level) level().s_puzzle_ready.dispatch();
    }));
    juggler.delayCall(2.4, whileAlive([] { BoardHost::current().puzzleBuiltForStartCard(); }));
}

void PuzzleLayout::refreshRenderTexture(bool delayed) { textures_->refresh(delayed); }

JoinResult PuzzleLayout::settleDrop(PuzzlePiece* piece, PuzzlePiece* partner, bool instant) {
    return joins_->settle(level(), piece, partner, instant);
}

void PuzzleLayout::onTexturesRestored() { refreshRenderTexture(true); }

void PuzzleLayout::releaseRenderTexturesIfHidden() { textures_->releaseIfHidden(parent() && !parent()->visible()); }

// The visibility is looked at only after the delay, so a player who comes back to the screen in
// the meantime keeps the textures.
void PuzzleLayout::releaseRenderTexturesWhenHidden(double delay) {
    textures_->left();
    pf::Juggler::main().delayCall(delay, whileAlive([this] { releaseRenderTexturesIfHidden(); }));
}

void PuzzleLayout::startPuzzle() {
    // The flag belongs to the class and not to one cluster, so a value left by an earlier puzzle
    // would carry over into this one.
    PieceCluster::moving = false;
    LevelModel& lm = level();
    PlayerModel& player = *Model::instance->player;
    // Counts starts, so a puzzle that is left unfinished is included.
    player.puzzlesPlayed += 1;
    if (lm.current) player.lastLevelPlayed = lm.current->id;
    // The free-drag board drags clusters over many still pieces; the point-and-click one draws as ever.
    puzzleCanvas->setCaching(!lm.isBrisko);
    if (BoardMode* m = mode()) m->start();
}

void PuzzleLayout::onComplete() {
    stopBriskoIdleAnim();
    // The tray goes out of view; in the point-and-click mode it was never shown.
    if (tray->visible()) tray->trayIn();
}

// Returns the pieces to the pool and empties the board's lists together, so that no list still
// names a piece the pool may hand out again.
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
    // The piece last picked up has gone back to the pool as well, so the drag has to let go of it.
    freeDrag_->input().pickedUpPiece.reset();
    // A tray left open by a puzzle the player walked away from is not shown over the next one; the tray
    // spread opens it again.
    pf::Juggler::main().removeTweens(tray);
    tray->setVisible(false);
}

// Also called from the destructor, when the model may already be gone; hence the tests before
// level() is used.
bool PuzzleLayout::set_touchable(bool value) {
    // A drag cut off here would never see its release: the cluster is dropped where it is.
    if (!value && freeDrag_ && Model::instance && Model::instance->level && !level().isBrisko) freeDrag_->stop();
    setTouchable(value);
    input_->listen(value);
    return value;
}

void PuzzleLayout::onMouseDown(double windowX, double windowY, const pf::Rectangle& viewport) {
    input_->pressAt(windowX, windowY, viewport);
}

void PuzzleLayout::onMouseMove(double windowX, double windowY, const pf::Rectangle& viewport) {
    input_->moveAt(windowX, windowY, viewport);
}

void PuzzleLayout::pressed(const BoardPointer& at) {
    // Set again at every press, before the mode handles it, so a ban from an earlier gesture does
    // not last.
    freeDrag_->input().allowRotation = true;
    if (BoardMode* m = mode()) m->press(at);
}

void PuzzleLayout::onSpawnCoinBonus(BonusData bonus) {
    if (bonus.type != BonusData::COINS) return;
    // The first piece of the build's shuffled order that carries no bonus and has an open side to a
    // neighbour (tested left, right, top, bottom); none: the bonus is dropped.
    for (auto& p : shuffledPieces) {
        // A value of 0 marks a piece without a bonus, so a second coin bonus goes to another
        // piece.
        if (p->coinBonusValue == 0 && p->hasOpenSideToANeighbour()) {
            p->activateCoinBonus(bonus.value);
            return;
        }
    }
}

// Ends a drag as a normal release, with only the time filled in. endDrag stops it instead, and
// neither does anything in the point-and-click mode.
void PuzzleLayout::onMouseUp() {
    if (!level().isBrisko) freeDrag_->release({.ms = double(pf::getTimer())});
}

void PuzzleLayout::endDrag() {
    if (!level().isBrisko) freeDrag_->stop();
}

void PuzzleLayout::onAddedToStage(pf::Event&) {
    input_->onAddedToStage();
    if (pf::Stage* st = stage()) {
        // The board can be added to the stage more than once, so the listener is looked for first
        // and not registered twice.
        if (!st->hasEventListener(pf::Event::CONTEXT_CREATED, this, &PuzzleLayout::onContextCreated))
            st->addEventListener(pf::Event::CONTEXT_CREATED, this, &PuzzleLayout::onContextCreated);
    }
}

void PuzzleLayout::listenForContextLoss() {
    if (!hasEventListener(pf::Event::ADDED_TO_STAGE, this, &PuzzleLayout::onAddedToStage))
        addEventListener(pf::Event::ADDED_TO_STAGE, this, &PuzzleLayout::onAddedToStage);
    // Registered under this pointer, which the destructor uses to take the callback off again.
    GameAssets::onTexturesRestored(this, [this] { onTexturesRestored(); });
}

void PuzzleLayout::onContextCreated() { textures_->restoreAfterContextLoss(pieces); }
