/*
 * Runs one puzzle from slide-in to popup. The board refuses touches until the slide-in has ended;
 * the level's completion signal then locks it again and starts a delayed popup. The signal and the
 * juggler may outlive the screen, so the destructor detaches from both.
 */
#include "game/view/LevelStandIn.h"

#include "engine/view/common/PopupManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/view/Game.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/anim/Juggler.h"

LevelStandIn::LevelStandIn() {
    setTouchable(false);
    board = std::make_shared<PuzzleLayout>();
    addChild(board);
    completeTimer_ = std::make_shared<pf::Token>();
    if (Model::instance && Model::instance->level) {
        Model::instance->level->s_puzzle_complete.add(this, &LevelStandIn::onPuzzleComplete);
    }
}

LevelStandIn::~LevelStandIn() {
    pf::Juggler::main().removeTweens(completeTimer_);
    if (Model::instance && Model::instance->level) {
        Model::instance->level->s_puzzle_complete.remove(this, &LevelStandIn::onPuzzleComplete);
    }
}

void LevelStandIn::levelTransitionInStarted() {
    board->set_touchable(false);
    if (Game::instance) Game::instance->changeBGColor(0x473629, 0.8);
}

void LevelStandIn::levelTransitionInCompleted() {
    setTouchable(true);
    if (Game::instance) {
        Game::instance->changeBGSize(static_cast<int>(board->puzzleWidth) + 4, static_cast<int>(board->puzzleHeight) + 4);
    }
    // The puzzle starts before the signal goes out, so listeners find the board already running.
    board->startPuzzle();
    board->set_touchable(true);
    if (Model::instance && Model::instance->level) Model::instance->level->s_puzzle_started.dispatch();
}

// The player's count rises at once while the popup waits; leaving the screen in between loses the
// popup, not the count.
void LevelStandIn::onPuzzleComplete() {
    board->set_touchable(false);
    board->onComplete();
    if (Model::instance && Model::instance->player) Model::instance->player->puzzlesComplete += 1;
    pf::TweenOptions options;
    options.delay = COMPLETE_POPUP_DELAY;
    options.onComplete = [] {
        if (Popups::PUZZLE_COMPLETE) PopupManager::pop(Popups::PUZZLE_COMPLETE, 3, false, true, false, 3);
    };
    // A tween of zero length serves as a plain timer: nothing is animated, and removing the
    // token's tweens cancels the popup.
    pf::Juggler::main().tween(completeTimer_, 0, std::move(options));
}
