// The whole road of one play, headless: lobby, paid or advert play, the board played by taps to its
// end, the completion popups, back to the lobby, the save file, and a second start reading it back.
// Screenshots of the lobby, the board mid-puzzle and the puzzle-complete popup land in the test
// output folder.
#include "game/GameFixture.h"

#include "engine/view/common/ImageButton.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SaveModel.h"
#include "game/model/data/ShopProductData.h"
#include "game/model/data/XPData.h"
#include "game/view/Game.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/lobby/CurrencyCounter.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/PopupLevelUp.h"
#include "game/view/popups/PopupPurchaseConfirm.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/PopupShopNew.h"
#include "game/view/popups/Popups.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/popups/ShopProductNew.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/parts/PieceTextures.h"
#include "game/view/puzzle/parts/PointAndClickMode.h"
#include "platform/ads/AdService.h"
#include "platform/runtime/AppStorage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

// Drives the game through taps and simulated time, and checks the coins, stars, popups and save
// file that result. playOnePuzzle goes from the lobby through a board, which playToTheEnd solves,
// and back to the lobby, and returns an Outcome with the figures the tests need to balance the
// player's coins. Each step waits for the state the next tap depends on, because a tap goes to
// whatever is on screen at that moment. The game's parts are reached through their static
// instances, so a fixture must be running before the helpers are called.
std::string folderFor(const std::string& name) {
    // The name keeps the tests of one run apart, and the process id keeps simultaneous runs out of
    // each other's saves.
    return (std::filesystem::temp_directory_path() / ("fw-e2e-" + name + "-" + std::to_string(::getpid()))).string();
}

// The figures of one play. The tests expect the final coins to be coinsBefore, less the price if
// one was paid, plus the three coin amounts.
struct Outcome {
    int coinsBefore = 0;
    int rewardCoins = 0;
    int bonusCoins = 0;
    // Stays 0 when the play brought no new level.
    int levelCoins = 0;
    int stars = 0;
};

// Plays the puzzle on the board to its end by tapping each waiting piece's own cell.
bool playToTheEnd(GameFixture& f, bool screenshot) {
    PuzzleLayout* board = PuzzleLayout::instance;
    if (!board) return false;
    bool complete = false;
    // The handler writes to a local variable by reference, so it must be disposed before this
    // function returns.
    auto slot = f.model().level->s_puzzle_complete.add([&complete] { complete = true; });
    int taps = 0;
    // The limit ends the loop if taps stop leading to completion.
    while (!complete && taps < 200) {
        // A tap is made only when a piece is waiting, none is in flight and no cluster moves. If
        // that state does not come, the loop ends and the function returns false unless completion
        // was signalled meanwhile.
        if (!f.runUntil([board] { return board->pointAndClick().nextPiece && !board->pointAndClick().briskoFlying && !PieceCluster::moving; }, 5)) break;
        // pieceIndex is also the index of the piece's own cell. It is read after the wait, since
        // the waiting piece changes from tap to tap.
        const auto cell = board->geometry().cellCentre(board->pointAndClick().nextPiece->pieceIndex);
        // The cell centre is in the board's coordinates, while the tap needs a point on the stage.
        const pf::Point at = board->localToGlobal(pf::Point(cell.x, cell.y));
        f.tapAt(at.x, at.y);
        ++taps;
        if (screenshot && taps == 10) f.stage().savePng("board_mid_puzzle");
        // Completion ends this wait as well. Its result is not used, because the loop's own
        // condition and the wait at its top decide how to go on.
        f.runUntil([board, &complete] { return complete || (!board->pointAndClick().briskoFlying && !PieceCluster::moving); }, 5);
    }
    slot->dispose();
    return complete;
}

// From the lobby's PLAY to the lobby again, closing each popup as a player would.
Outcome playOnePuzzle(GameFixture& f, bool withAdvert, bool screenshots) {
    Outcome out;
    // Must be read before the play button is tapped, or the price would already be missing from
    // it.
    out.coinsBefore = f.model().player->coins;
    auto& card = *Lobby::instance->brisko;
    if (withAdvert) {
        f.tap(*card.playWithAd);
        // The advert has to run through before PLAY appears, and the popup must be gone before
        // PLAY can be tapped.
        EXPECT_TRUE(f.runUntil([&card] { return card.playBtn->visible(); }, 30)) << "the advert never unlocked PLAY";
        EXPECT_TRUE(f.runUntil([] { return !PopupManager::isPopupShown(); }, 10));
        f.stage().advance(0.6);
        f.tap(*card.playBtn);
    } else {
        f.tap(*card.playCostBtn);
    }
    EXPECT_TRUE(f.waitForScreen("level", 20)) << "the level screen never slid in";
    EXPECT_TRUE(playToTheEnd(f, screenshots)) << "the puzzle did not complete";
    // A reference into the model, while the amounts are copied to out and so keep their values
    // when another puzzle is played. levelUpLevel is read through it again after the first popup
    // is dismissed.
    const SummaryModel& summary = f.model().level->summary;
    out.rewardCoins = summary.rewardCoins;
    out.bonusCoins = summary.bonusCoins;
    out.stars = summary.rewardStars;
    // A value above 0 names the level just reached, whose coins are paid on top of the puzzle's
    // own reward.
    if (summary.levelUpLevel > 0) out.levelCoins = f.model().player->getLevel(summary.levelUpLevel)->coins;

    auto& complete = *Popups::PUZZLE_COMPLETE;
    // Being shown is not enough: the popup must also allow closing before its button is tapped.
    EXPECT_TRUE(f.runUntil([&complete] { return PopupManager::containsPopup(&complete) && complete.get_allowClose(); }, 15));
    f.stage().advance(0.5);
    if (screenshots) f.stage().savePng("puzzle_complete_popup");
    f.tap(*complete.nextBtn);
    // The level-up popup comes only after the completion popup is dismissed, and only if a level
    // was reached; waiting for it in other cases would fail the play.
    if (summary.levelUpLevel > 0) {
        auto& levelUp = *Popups::LEVEL_UP;
        EXPECT_TRUE(f.runUntil([&levelUp] { return PopupManager::containsPopup(&levelUp) && levelUp.get_allowClose(); }, 10));
        f.stage().advance(1.2);
        f.tap(*levelUp.nextBtn);
    }
    EXPECT_TRUE(f.waitForScreen("lobby", 10)) << "the lobby did not come back";
    // Unlike the waits above, this one is not checked, so a popup that stays open does not by
    // itself fail the play.
    f.runUntil([] { return !PopupManager::isPopupShown(); }, 3);
    return out;
}

}  // namespace

TEST(MainRoad, PaidPlayToTheEndAndASecondStartReadsTheResultBack) {
    const std::string folder = folderFor("paid");
    int coinsAfter = 0, starsAfter = 0;
    {
        // The inner block destroys this game before a second one starts on the same folder, so
        // what the second one shows comes from the disk and not from objects still in memory.
        GameFixture f(folder, 11);
        ASSERT_TRUE(f.waitForLobby());
        f.stage().advance(1.2);
        f.stage().savePng("lobby");
        const Outcome o = playOnePuzzle(f, false, true);
        EXPECT_GE(o.stars, 1);
        coinsAfter = f.model().player->coins;
        starsAfter = f.model().player->get_stars();
        // If a play starts with 100 coins, costs 20 and brings 15 and 5 with no new level, 100
        // must be left.
        EXPECT_EQ(coinsAfter, o.coinsBefore - PopupBriskoStart::BRISKO_COST + o.rewardCoins + o.bonusCoins + o.levelCoins);
        // Total and reward can be equal only because the new player starts without stars.
        EXPECT_EQ(starsAfter, o.stars);
        f.stage().advance(1.5);
        // The model is checked at once, but the counter on screen only after a further 1.5
        // seconds.
        EXPECT_EQ(Lobby::instance->coinsCounter->get_value(), coinsAfter);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "jigsawTrindleSaveNew.dat"));
    }
    GameFixture again(folder, 12, false);
    ASSERT_TRUE(again.waitForLobby());
    EXPECT_EQ(again.model().player->coins, coinsAfter);
    EXPECT_EQ(again.model().player->get_stars(), starsAfter);
    std::filesystem::remove_all(folder);
}

TEST(MainRoad, AdvertPlayCostsNothingAndTheNextPlayBuildsAfresh) {
    const std::string folder = folderFor("advert");
    GameFixture f(folder, 5);
    pf::AdSettings ads;
    ads.watchSeconds = 2;
    // playOnePuzzle never taps the advert itself, so the advert has to close on its own. The
    // settings are made before the play that shows it.
    ads.autoClose = true;
    pf::AdService::instance().configure(ads);
    ASSERT_TRUE(f.waitForLobby());
    f.stage().advance(1.2);
    const Outcome o = playOnePuzzle(f, true, false);
    // The same sum as for a paid play, but without the price.
    EXPECT_EQ(f.model().player->coins, o.coinsBefore + o.rewardCoins + o.bonusCoins + o.levelCoins);

    // Back in the lobby the board has given its piece textures back; the next play builds new ones and
    // plays to its end as the first did.
    f.stage().advance(1.0);
    // The board object outlives the return to the lobby; only its two render textures must be
    // gone.
    PuzzleLayout* board = PuzzleLayout::instance;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->textures().renderTextureEven, nullptr);
    EXPECT_EQ(board->textures().renderTextureOdd, nullptr);
    const Outcome second = playOnePuzzle(f, false, false);
    // second.coinsBefore was read after the first play, so it already holds that play's winnings
    // and only the second play is balanced here.
    EXPECT_EQ(f.model().player->coins, second.coinsBefore - PopupBriskoStart::BRISKO_COST + second.rewardCoins +
                                           second.bonusCoins + second.levelCoins);
    std::filesystem::remove_all(folder);
}

TEST(MainRoad, CoinShopPurchaseFromTheLobby) {
    const std::string folder = folderFor("shop");
    GameFixture f(folder, 3);
    ASSERT_TRUE(f.waitForLobby());
    f.stage().advance(1.2);
    // Taken before the shop opens, as the purchase is checked by the difference.
    const int before = f.model().player->coins;
    f.tap(*Lobby::instance->coinsCounter);
    auto& shop = *Popups::SHOP;
    ASSERT_TRUE(f.runUntil([&shop] { return PopupManager::containsPopup(&shop); }, 2));
    f.stage().advance(1.5);
    // Stops the test here, since the first tile is used right below.
    ASSERT_FALSE(shop.tiles.empty());
    f.tap(*shop.tiles[0]->buyBtn);
    auto& confirm = *Popups::PURCHASE_CONFIRM;
    ASSERT_TRUE(f.runUntil([&confirm] { return PopupManager::containsPopup(&confirm); }, 2));
    // The coins must be there as soon as the confirmation shows, before OK is tapped.
    EXPECT_EQ(f.model().player->coins, before + shop.tiles[0]->product->coins);
    f.stage().advance(1);
    f.stage().savePng("purchase_confirmation");
    f.tap(*confirm.okBtn);
    EXPECT_TRUE(f.runUntil([&confirm] { return !PopupManager::containsPopup(&confirm); }, 2));
    // Confirming closes only the upper popup. The shop stays open beneath it and needs its own
    // close button.
    EXPECT_TRUE(PopupManager::containsPopup(&shop));
    f.tap(*shop.closeBtn);
    EXPECT_TRUE(f.runUntil([] { return !PopupManager::isPopupShown(); }, 2));
    std::filesystem::remove_all(folder);
}
