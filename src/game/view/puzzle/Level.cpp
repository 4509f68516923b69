/*
 * Runs one puzzle from slide-in to departure and gives the board its surroundings: input state,
 * texts, sounds and particles. The start of the slide resets the displays with the board's input
 * off; its end starts the puzzle and opens input, unless a tutorial takes over first. From there
 * play ends through completion or through the confirmed leave dialog, and both close the screen's
 * input until the next slide-in. Input has two switches, one on the screen and one on the board,
 * and every path has to set both as needed.
 */
#include "game/view/puzzle/Level.h"

#include <cmath>
#include <stdexcept>

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/model/pooling/Pool.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/Particles.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SaveModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/PuzzleSaveData.h"
#include "engine/view/BaseGame.h"
#include "game/view/common/ScreenBackground.h"
#include "game/view/common/ViewTools.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/PopupLeave.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/Dashboard.h"
#include "game/view/puzzle/FloatyTextField.h"
#include "game/view/puzzle/GameScore.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PointProgress.h"
#include "game/view/puzzle/PuzzleCompleteAnimation.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/TextEffects.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/support/Random.h"

Level* Level::instance = nullptr;
double Level::BACK_BUTTON_SCALE = 2.2;
double Level::POINTS_FLY_TIME = 1;

namespace {

// The delayed call shares ownership, so the object stays alive until it is removed.
void removeLater(pf::Juggler& juggler, double delay, std::shared_ptr<pf::DisplayObject> object) {
    juggler.delayCall(delay, [object] { object->removeFromParent(true); });
}

}  // namespace

Level::Level() {
    instance = this;
    model = Model::instance;
    Pool::generatePool<FloatyTextField>(30);
    texts_ = std::make_unique<TextEffects>(*this, *juggler, [this](const std::shared_ptr<pf::DisplayObject>& effect) {
        addEffect(effect);
    });

    btn_back = std::make_shared<ImageButton>(75, std::trunc(Brisko::PIECE_POP_Y + 26) + Brisko::SCORE_OFFSET,
                                             GameAssets::texture("menu_back"));
    btn_back->setScaleX(2.5);
    btn_back->setScaleY(2.5);
    btn_back->s_click->add(this, &Level::onBackClick);

    brisko = std::make_shared<Brisko>();
    addChild(brisko);

    puzzle = std::make_shared<PuzzleLayout>();
    addChild(puzzle);
    // Above the board, so that the open tray (the board's lowest layer) neither hides it nor takes its taps.
    addChild(btn_back);

    // The dashboard is not added as a child, so it is not drawn with the screen, yet it still has
    // to be reset and paused along with the puzzle.
    dashboard = std::make_shared<Dashboard>();
    dashboard->setBoard(puzzle.get());
    dashboard->setX(83);

    pointProgress = std::make_shared<PointProgress>();
    pointProgress->setTouchable(false);
    pointProgress->setPivotX(pointProgress->width() / 2);
    pointProgress->setPivotY(pointProgress->height() / 2);
    pointProgress->setPosition(360, 0);
    pointProgress->setScaleX(2);
    pointProgress->setScaleY(2);

    completeAnimation = std::make_shared<PuzzleCompleteAnimation>();
    completeAnimation->setBoard(puzzle.get());
    completeAnimation->setBackButton(btn_back);
    addChild(completeAnimation);

    try {
        psFly = Particles::createParticleSystem("ps_trail");
    } catch (const std::exception& e) {
        // Scores still fly without their trail.
        Logger::log(e.what());
    }
    if (psFly) {
        psFly->setTouchable(false);
        addChild(psFly);
    }

    if (model && model->level) model->level->s_puzzle_complete.add(this, &Level::onPuzzleComplete);
    // Leaving for the lobby: a little after the slide out has ended the board gives back the memory
    // of its piece textures, which the next puzzle replaces anyway.
    addEventListener(BaseGame::TRANSITION_OUT_START,
                     [this](pf::Event&) { puzzle->releaseRenderTexturesWhenHidden(BaseGame::SLIDE_TIME + 0.1); });
    setTouchable(false);
    // Registered last, so that the board finds a fully built screen when it asks for its host.
    BoardHost::setCurrent(this);
}

Level::~Level() {
    // Each registration is withdrawn only if it still belongs to this screen, so destroying an old
    // screen does not disconnect one that has taken its place.
    if (&BoardHost::current() == this) BoardHost::setCurrent(nullptr);
    if (instance == this) instance = nullptr;
    if (Model::instance == model && model && model->level) {
        model->level->s_puzzle_complete.remove(this, &Level::onPuzzleComplete);
    }
    // The leave dialog is shared and can outlive this screen, so the handler added to its button
    // must be taken off here.
    if (leaveHooked_ && Popups::LEAVE && Popups::LEAVE->confirmBtn && Popups::LEAVE->confirmBtn->s_click) {
        Popups::LEAVE->confirmBtn->s_click->remove(this, &Level::onLeaveConfirmPressed);
    }
}

void Level::levelTransitionInStarted() {
    // The board stays closed during the slide. It is reopened when the slide ends, or by
    // startAfterTutorial when a tutorial is shown.
    puzzle->set_touchable(false);
    dashboard->reset();
    pointProgress->reset();
    brisko->reset();
    brisko->setVisible(model && model->level && model->level->isBrisko);
    ScreenBackground::current().changeBGColor(0x473629, 0.8);
}

void Level::levelTransitionInCompleted() {
    setTouchable(true);
    btn_back->setTouchable(true);
    // The shrinking tween from returnToLobby may still be running on a quick return, and it would
    // pull against the pop-in below.
    juggler->removeTweens(btn_back);
    btn_back->setAlpha(0);
    btn_back->setScaleX(0.5);
    btn_back->setScaleY(0.5);
    pf::TweenOptions options;
    options.transition = "easeOutElastic3";
    juggler->tween(btn_back, 0.8, std::move(options))->fadeTo(1).scaleTo(BACK_BUTTON_SCALE);
    ScreenBackground::current().changeBGSize(int(puzzle->puzzleWidth) + 4, int(puzzle->puzzleHeight) + 4);
    puzzle->startPuzzle();
    // This branch leaves the board closed and the started signal unsent. startAfterTutorial does
    // both once the overlay ends, so returning here keeps the signal from being sent twice.
    if (model && model->player && model->player->showTutorial && model->tutorial) {
        if (model->level) model->level->inTutorial = true;  // first: an overlay ending at once hands the board back
        model->tutorial->s_show.dispatch(model->tutorial->puzzleBoardIndex);
        return;
    }
    puzzle->set_touchable(true);
    if (model && model->level) model->level->s_puzzle_started.dispatch();
}

void Level::onBackClick() {
    if (model && model->player) model->player->abortedPuzzles += 1;
    auto leave = Popups::LEAVE;
    if (!leave) {
        Logger::log("The leave dialog is not built; the puzzle goes on");
        return;
    }
    // "Leave" takes the board's input away at the press, not only when the screen starts to slide.
    if (!leaveHooked_ && leave->confirmBtn && leave->confirmBtn->s_click) {
        leave->confirmBtn->s_click->add(this, &Level::onLeaveConfirmPressed);
        leaveHooked_ = true;
    }
    leaveAsked_ = true;
    // The last callback clears leaveAsked_ when the player stays. Confirming clears it in
    // onLeaveConfirmPressed instead, and returnToLobby then does the leaving.
    leave->init("Oh no", "YOUR PUZZLE IS STILL NOT COMPLETE! ARE YOU SURE YOU WANT TO LEAVE?", "Leave", "Stay",
                [this] { returnToLobby(); }, nullptr, [this] { onLeaveStay(); });
    PopupManager::pop(leave, 4, true, true);
}

void Level::onLeaveConfirmPressed() {
    // The handler stays connected to the shared dialog after the first use, so a confirmation this
    // screen did not ask for must be ignored.
    if (!leaveAsked_) return;
    leaveAsked_ = false;
    setTouchable(false);
    puzzle->set_touchable(false);
}

void Level::onLeaveStay() { leaveAsked_ = false; }

// Closes input again even though the confirm press has normally done so, because this method is
// public and may be called without that press.
void Level::returnToLobby() {
    puzzle->stopBriskoIdleAnim();
    dashboard->pause();
    if (model) model->go_to_lobby.dispatch();
    setTouchable(false);
    puzzle->set_touchable(false);
    pf::TweenOptions options;
    options.transition = "easeInBack";
    juggler->tween(btn_back, 0.4, std::move(options))->fadeTo(0).scaleTo(0.2);
}

// Records the finished puzzle in the save store first, then closes the board, lets it finish and
// stops the dashboard before the celebration starts.
void Level::onPuzzleComplete() {
    if (model && model->saves && model->level && model->level->current) {
        model->saves->puzzleComplete(model->level->current->id);
    }
    puzzle->set_touchable(false);
    puzzle->onComplete();
    dashboard->pause();
    completeAnimation->play();
    // Until the screen is entered again nothing on it takes a tap: the back button cannot open the
    // leave dialog behind the puzzle-complete popup or over the lobby.
    setTouchable(false);
    if (model && model->player) model->player->puzzlesComplete += 1;
}

// Completes the start that levelTransitionInCompleted broke off. The bonus is queued before the
// started signal, so listeners to that signal find it already waiting.
void Level::startAfterTutorial() {
    puzzle->set_touchable(true);
    if (!model || !model->level) return;
    model->level->queueTutorialBonus();
    model->level->s_puzzle_started.dispatch();
}

// Restarts in place without a slide, so the transition methods do not run and their resets are
// repeated here. The pieces must be reset before startPuzzle lays them out again. The ready signal
// is sent here as well, ahead of the started signal.
void Level::restartPuzzle() {
    dashboard->reset();
    pointProgress->reset();
    brisko->reset();
    puzzle->resetForTimeout();
    puzzle->startPuzzle();
    puzzle->set_touchable(true);
    if (!model || !model->level) return;
    model->level->s_puzzle_ready.dispatch();
    model->level->s_puzzle_started.dispatch();
}

void Level::save(bool onDemand) {
    if (!model || !model->level || !model->saves) return;
    LevelModel& level = *model->level;
    if (level.isBrisko || !level.current) return;
    if (level.current->isDaily) return;
    // An automatic save needs at least four connections, so a barely begun puzzle is not stored.
    // Saving on demand lifts only this limit; point-and-click and daily puzzles are still refused
    // above.
    if (level.get_pieceConnections() <= 3 && !onDemand) return;
    PuzzleSaveData data;
    data.puzzleId = level.current->id;
    data.piecesAmount = puzzle->puzzlePieces;
    data.rotation = level.current->rotateChance > 0 ? 1 : 0;
    data.pieceConnections = level.get_pieceConnections();
    data.gainedPoints = level.points;
    // Records carry no piece number: their order is that of the board's piece list, so restoring
    // depends on the same order.
    for (auto& piece : puzzle->pieces) {
        PieceSaveData p;
        // Positions are cut to whole units, so 123.9 is stored as 123.
        p.x = int(piece->x());
        p.y = int(piece->y());
        p.rotation = piece->get_pieceRotation();
        // Only the fact of being joined is stored, not the partners, so a restore has to find them
        // from the neighbouring pieces.
        p.connected = piece->cluster && piece->cluster->size() > 1;
        p.inTray = piece->inTray;
        data.piecesSaveData.push_back(p);
    }
    model->saves->savePuzzle(data);
}

bool Level::levelTouchable() const { return touchable(); }

bool Level::isPopupShown() const { return PopupManager::isPopupShown(); }

// Tells the board whether a press belongs to the back button. The button must be on the stage,
// visible and touchable, and the global point is converted to its own space before the hit test.
bool Level::controlTakesPressAt(double x, double y) const {
    return btn_back && btn_back->stage() && btn_back->hasVisibleArea() && btn_back->touchable() &&
           btn_back->hitTest(btn_back->globalToLocal({x, y}));
}

// Several tweens overlap on one sprite: it grows for 0.2 seconds, travels for POINTS_FLY_TIME, and
// shrinks and fades from 0.8 to 1.2 seconds. It is removed at 1.2, so a flight time above that
// would be cut short.
void Level::flyScoreToBar(double x, double y, const std::string& text, bool comboBonus) {
    if (comboBonus) floatTextAnimation(x, y, "COMBO!", 0, "font_silver", 32, 60);
    auto sprite = comboBonus ? TextEffects::glyphSprite("font_colors", 48, 120, 50, text, 1.05)
                             : TextEffects::glyphSprite("font_silver", 34, 120, 50, text, 1.05);
    sprite->setPosition(x, y);
    sprite->setScaleX(0);
    sprite->setScaleY(0);
    if (psFly) {
        psFly->setEmitterX(x);
        psFly->setEmitterY(y);
    }
    // Letters rise one after another, 0.2 seconds apart. The third one starts at 0.4 and settles
    // at 0.9, while the whole sprite is already on its way.
    for (int i = 0; i < sprite->numChildren(); ++i) {
        auto glyph = sprite->getChildAt(i);
        const double restY = glyph->y();
        glyph->setY(restY + 20);
        pf::TweenOptions rise;
        rise.delay = 0.2 * i;
        rise.transition = "easeOutSine";
        juggler->tween(glyph, 0.5, std::move(rise))->moveToY(restY);
    }
    sprite->setAlpha(0);
    addEffect(sprite);
    pf::TweenOptions grow;
    grow.transition = "easeOut";
    juggler->tween(sprite, 0.2, std::move(grow))->fadeTo(1).scaleTo(2);
    pf::TweenOptions shrink;
    shrink.delay = 0.8;
    shrink.transition = "easeIn";
    juggler->tween(sprite, 0.4, std::move(shrink))->scaleTo(0.2).fadeTo(0);

    // The HUD is a direct child of this screen, so adding its position to the gauge's gives a
    // target in the same space the sprite moves in.
    const double targetX = brisko->x() + brisko->score->x() - 7;
    const double targetY = brisko->y() + brisko->score->y();
    pf::TweenOptions fly;
    fly.transition = "easeInOutSine";
    if (psFly) {
        // One draw picks the trail's end colour from three mixes. A draw of 0.45, for example,
        // gives green 0 and blue 0.6. Red and alpha keep the configured values.
        const double r = pf::Random::real(0, 1);
        pf::ParticleConfig& config = psFly->config();
        pf::ParticleColor end = config.endColor;
        if (r < 0.3) {
            end.g = 0.4;
            end.b = 0.2;
        } else if (r < 0.6) {
            end.g = 0;
            end.b = 0.6;
        } else {
            end.g = 1;
            end.b = 0;
        }
        psFly->setEndColor(end, config.endColorVariance);
        psFly->setSpeed(50, config.speedVariance);
        psFly->start(1);
        // The options are copied here because the sprite's flight below needs them again; only
        // that last use may move them away. Sharing them keeps the trail and the text on the same
        // curve.
        juggler->tween(psFly, POINTS_FLY_TIME, fly)
            ->animate("emitterX", &pf::ParticleSystem::emitterX, &pf::ParticleSystem::setEmitterX, targetX)
            .animate("emitterY", &pf::ParticleSystem::emitterY, &pf::ParticleSystem::setEmitterY, targetY);
    }
    juggler->tween(sprite, POINTS_FLY_TIME, fly)->moveTo(targetX, targetY);
    removeLater(*juggler, 1.2, sprite);
}

void Level::floatTextAnimation(double x, double y, const std::string& text, double delay, const std::string& fontName,
                               int fontSize, double distance) {
    texts_->floatText(x, y, text, delay, fontName, fontSize, distance);
}

void Level::floatTextAnimationElasticLetters(double x, double y, const std::string& text, const std::string& fontName,
                                             int fontSize, double delay, double timeMult, double spacing,
                                             const std::string& floatEase, bool addToStage) {
    texts_->elasticLetters(x, y, text,
                           {.fontName = fontName,
                            .fontSize = fontSize,
                            .delay = delay,
                            .timeMult = timeMult,
                            .spacing = spacing,
                            .floatEase = floatEase,
                            .addToStage = addToStage});
}

void Level::addEffect(const std::shared_ptr<pf::DisplayObject>& effect) {
    // The board's texts stand over the board but under the celebration, whose badges take the
    // board's middle over when the puzzle is done.
    if (completeAnimation && completeAnimation->parent() == this) addChildAt(effect, getChildIndex(completeAnimation.get()));
    else addChild(effect);
}

void Level::playSound(const std::string& id) { view::playSound(id); }

void Level::popParticles(const std::string& name, double x, double y, double duration) {
    Particles::pop(name, x, y, duration);
}

// Unlike popParticles, this cuts the position to whole units, so 100.7 becomes 100.
void Level::popParticlesAtTarget(const std::string& name, double stageX, double stageY, double duration) {
    Particles::pop(name, int(stageX), int(stageY), duration);
}
