// The road from a finished puzzle back to the lobby at frame rates other than an even 60 a second:
// frame lengths whose sums round onto a delayed call's due time must still make the call.
#include "ShellFixture.h"

#include "engine/view/common/ImageButton.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/view/Game.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/popups/PopupLevelUp.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/Level.h"
#include "game/view/common/PopupButton.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/puzzle/PuzzleCompleteAnimation.h"
#include "platform/display/Image.h"

namespace {

class UnevenFrames : public ShellTest {
protected:
    // Pays for a play from the lobby, waits for the level screen and lets the puzzle end.
    void finishAPuzzle() {
        game->tap(*Lobby::instance->brisko->playCostBtn);
        ASSERT_TRUE(game->waitForScreen("level", 20)) << "the level screen never slid in";
        game->stage().advance(1);
        game->model().level->s_puzzle_complete.dispatch();
    }
    bool completePopupOpen() {
        auto& popup = *Popups::PUZZLE_COMPLETE;
        return PopupManager::containsPopup(&popup) && popup.get_allowClose();
    }
};

TEST_F(UnevenFrames, TheCelebrationReachesThePopupWhenItsFramesRoundOntoTheBadgesDueTime) {
    ASSERT_NO_FATAL_FAILURE(finishAPuzzle());
    auto& celebration = *Level::instance->completeAnimation;
    // The badges' 4 s call starts with the frame after they appear.
    ASSERT_TRUE(game->runUntil([&] { return celebration.great->visible(); }, 3));
    // 80 frames of 19 ms and then 16 ms ones sum to a time that rounds onto exactly 4 s one frame
    // before the call's own test says it is due.
    game->stage().setFrameMs(19);
    game->stage().step(80);
    game->stage().setFrameMs(16);
    EXPECT_TRUE(game->runUntil([&] { return completePopupOpen(); }, 8)) << "the badges stayed up";
    EXPECT_TRUE(Level::instance->btn_back->touchable());
}

TEST_F(UnevenFrames, At20MsFramesThePopupsCloseIntoTheLobby) {
    game->stage().setFrameMs(20);
    ASSERT_NO_FATAL_FAILURE(finishAPuzzle());
    ASSERT_TRUE(game->runUntil([&] { return completePopupOpen(); }, 15));
    game->stage().advance(0.5);
    game->tap(*Popups::PUZZLE_COMPLETE->nextBtn);
    if (game->model().level->summary.levelUpLevel > 0) {
        auto& levelUp = *Popups::LEVEL_UP;
        ASSERT_TRUE(game->runUntil([&] { return PopupManager::containsPopup(&levelUp) && levelUp.get_allowClose(); }, 10));
        game->stage().advance(1.2);
        game->tap(*levelUp.nextBtn);
    }
    EXPECT_TRUE(game->waitForScreen("lobby", 10)) << "the player was left on the level screen";
}

}  // namespace
