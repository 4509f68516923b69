// The lobby and its start card: the piece-count switch, the coin shortage that opens the shop, the
// coin counter's count, and the level bar past the last level.
#include "ShellFixture.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/PopupManager.h"
#include "engine/view/common/ProgressBar.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/ShopModel.h"
#include "game/model/data/LevelData.h"
#include "game/view/Game.h"
#include "game/view/lobby/CurrencyCounter.h"
#include "game/view/lobby/FramedPuzzle.h"
#include "game/view/common/LevelBar.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/popups/PopupAlert.h"
#include "game/view/popups/PopupShopNew.h"
#include "game/view/popups/Popups.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/text/TextField.h"

using StartCard = ShellTest;

TEST_F(StartCard, TapsOnThePictureSwitchThePieceCount) {
    auto& card = *Lobby::instance->brisko;
    EXPECT_EQ(card.pieceCount->text(), "54");
    game->tap(*card.puzzle);
    game->stage().step();
    EXPECT_EQ(card.pieceCount->text(), "96");
    game->tap(*card.puzzle);
    game->stage().step();
    EXPECT_EQ(card.pieceCount->text(), "54");
}

TEST_F(StartCard, ShortOfCoinsOpensTheShopAndLeavesTheCardChoosing) {
    PlayerModel& player = *game->model().player;
    player.updateCoins(19);
    auto& card = *Lobby::instance->brisko;
    game->tap(*card.playCostBtn);
    game->stage().advance(0.5);
    EXPECT_TRUE(PopupManager::containsPopup(Popups::SHOP.get()));
    EXPECT_EQ(player.coins, 19);
    EXPECT_EQ(game->model().shop->purchaseSource, "Play Click");
    EXPECT_TRUE(card.playCostBtn->visible());
    EXPECT_TRUE(card.touchable());
}

TEST_F(StartCard, PlayBeforeThePictureLoadedWaitsAndAFailedPictureIsRefunded) {
    auto& card = *Lobby::instance->brisko;
    PlayerModel& player = *game->model().player;
    // A puzzle whose picture file does not exist.
    auto missing = std::make_shared<LevelData>(*card.level);
    missing->puzzle = "no_such_picture";
    card.level = missing;
    card.puzzle->init(missing);
    EXPECT_EQ(card.puzzle->pictureState(), FramedPuzzle::PictureState::Loading);
    const int coins = player.coins;
    const int spent = player.coinsSpent;
    game->tap(*card.playCostBtn);
    game->stage().advance(0.3);
    EXPECT_EQ(player.coinsSpent, spent + PopupBriskoStart::BRISKO_COST);
    EXPECT_TRUE(game->runUntil([&card] { return card.puzzle->pictureState() != FramedPuzzle::PictureState::Loading; }, 5));
    game->stage().advance(0.5);
    EXPECT_EQ(player.coins, coins);
    EXPECT_EQ(game->game().currentScreenName(), "lobby");
    EXPECT_TRUE(PopupManager::containsPopup(Popups::ALERT.get()));
    EXPECT_TRUE(game->logged("could not be loaded"));
    EXPECT_TRUE(card.playCostBtn->visible());
}

using Counter = ShellTest;

TEST_F(Counter, CountsToNewBalancesAndATapOpensTheShop) {
    PlayerModel& player = *game->model().player;
    auto& counter = *Lobby::instance->coinsCounter;
    EXPECT_EQ(counter.value_text->text(), std::to_string(player.coins));
    player.updateCoins(180);
    game->stage().advance(0.5);
    EXPECT_GT(counter.get_value(), 180);  // a change measured from -1 counts over a second
    game->stage().advance(0.6);
    EXPECT_EQ(counter.get_value(), 180);
    player.updateCoins(175);
    game->stage().advance(0.3);
    EXPECT_EQ(counter.value_text->text(), "175");

    const int clicks = player.shopClicks;
    game->tap(counter);
    game->stage().advance(0.5);
    EXPECT_EQ(player.shopClicks, clicks + 1);
    EXPECT_EQ(game->model().shop->purchaseSource, "Lobby");
    EXPECT_TRUE(PopupManager::containsPopup(Popups::SHOP.get()));
}

TEST_F(Counter, LevelBarStaysWithinItsRangePastTheLastLevel) {
    auto& bar = *Lobby::instance->levelBar;
    bar.update(false, 100000);
    EXPECT_GE(bar.bar->get_prog(), 0);
    EXPECT_LE(bar.bar->get_prog(), 1);
    bar.update(false, 0);
    EXPECT_EQ(bar.text->text(), "1");
    EXPECT_DOUBLE_EQ(bar.text->x(), 124);
}

TEST_F(StartCard, ANewPictureReleasesThePreviousOneUnlessTheBoardHoldsIt) {
    auto& card = *Lobby::instance->brisko;
    auto settled = [&card] { return card.puzzle->pictureState() != FramedPuzzle::PictureState::Loading; };
    auto nextDifferent = [&](const std::string& from) {
        for (int i = 0; i < 20; ++i) {
            card.initPopup();
            if (card.level->puzzle != from) break;
        }
        EXPECT_NE(card.level->puzzle, from);
        EXPECT_TRUE(game->runUntil(settled, 5));
    };
    ASSERT_TRUE(game->runUntil(settled, 5));
    const std::string first = card.level->puzzle;
    ASSERT_TRUE(GameAssets::hasTexture(first));
    nextDifferent(first);
    EXPECT_FALSE(GameAssets::hasTexture(first));

    // The picture the board is cut from stays.
    const std::string second = card.level->puzzle;
    ASSERT_TRUE(PuzzleLayout::instance);
    PuzzleLayout::instance->puzzleName = second;
    nextDifferent(second);
    EXPECT_TRUE(GameAssets::hasTexture(second));
}
