// The lobby and its start card: the piece-count switch, the coin shortage that opens the shop, the
// coin counter's count, and the level bar past the last level.
#include "ShellFixture.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/PopupManager.h"
#include "engine/view/common/ProgressBar.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/XPData.h"
#include "platform/display/Image.h"
#include "game/model/ShopModel.h"
#include "game/model/data/LevelData.h"
#include "engine/view/BaseGame.h"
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

// The second tap must bring back 54, so the switch goes round between the two counts instead of
// climbing.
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
    // updateCoins takes the new balance, not a change: player.coins reads 19 afterwards. That is
    // under the card's price, so the tap on the play button has to go to the shop and leave the
    // balance as it is.
    player.updateCoins(19);
    auto& card = *Lobby::instance->brisko;
    game->tap(*card.playCostBtn);
    game->stage().advance(0.5);
    EXPECT_TRUE(PopupManager::containsPopup(Popups::SHOP.get()));
    EXPECT_EQ(player.coins, 19);
    // The source tells later purchase reports which way the player came in; a tap on the coin
    // counter leaves "Lobby" in the same field.
    EXPECT_EQ(game->model().shop->purchaseSource, "Play Click");
    EXPECT_TRUE(card.playCostBtn->visible());
    EXPECT_TRUE(card.touchable());
}

TEST_F(StartCard, PlayBeforeThePictureLoadedWaitsAndAFailedPictureIsRefunded) {
    auto& card = *Lobby::instance->brisko;
    PlayerModel& player = *game->model().player;
    // A puzzle whose picture file does not exist.
    auto missing = std::make_shared<LevelData>(*card.level);
    // The name is changed on a copy, so the level data the card was given keeps its real picture.
    missing->puzzle = "no_such_picture";
    // The card and its framed picture are given the same level separately; with only one of them
    // switched, the two would disagree about which puzzle is being played.
    card.level = missing;
    card.puzzle->init(missing);
    // The tap has to come while the load is still running, or the waiting path would not be tested
    // at all.
    EXPECT_EQ(card.puzzle->pictureState(), FramedPuzzle::PictureState::Loading);
    // Both figures are read before the tap because they prove different halves: coinsSpent shows
    // that the price was charged while the picture was loading, and coins shows that it came back
    // after the failure.
    const int coins = player.coins;
    const int spent = player.coinsSpent;
    game->tap(*card.playCostBtn);
    game->stage().advance(0.3);
    EXPECT_EQ(player.coinsSpent, spent + PopupBriskoStart::BRISKO_COST);
    // A failed load leaves the Loading state too, so this wait ends without the picture ever
    // arriving.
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
    // Together with the 0.5 s above this makes 1.1 s, just past the one-second count.
    game->stage().advance(0.6);
    EXPECT_EQ(counter.get_value(), 180);
    // A change of 5 is over within 0.3 s, while the first count was still running at 0.5 s: how
    // long a count takes depends on the size of the change.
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

TEST_F(Counter, LevelBarPastTheLastLevelCountsTheNextThresholdAsZero) {
    auto& bar = *Lobby::instance->levelBar;
    const PlayerModel& player = *game->model().player;
    // back() on an empty table would be undefined behaviour, so the test stops here if no levels
    // were loaded.
    ASSERT_FALSE(player.xpconfig.empty());
    const int last = player.xpconfig.back().min_xp;
    bar.update(false, last);
    EXPECT_EQ(bar.text->text(), std::to_string(player.xpconfig.back().id));
    EXPECT_DOUBLE_EQ(bar.bar->get_prog(), 0);
    // Beyond it the progress runs below 0 and the bar shows nothing of its fill.
    bar.update(false, last + 100);
    // The level starts at last and the next threshold counts as 0, so the progress is 100 / (0 -
    // last). With a last threshold of 1000, that would be 100 / -1000 = -0.1.
    EXPECT_DOUBLE_EQ(bar.bar->get_prog(), (100.0) / (0.0 - last));
    EXPECT_FALSE(bar.bar->barTip->visible());
    // Going back to 0 XP shows that the level comes from the XP passed in, not from the level
    // shown before.
    bar.update(false, 0);
    EXPECT_EQ(bar.text->text(), "1");
    EXPECT_DOUBLE_EQ(bar.text->x(), 124);
}

TEST_F(StartCard, ANewPictureReleasesThePreviousOneUnlessTheBoardHoldsIt) {
    auto& card = *Lobby::instance->brisko;
    auto settled = [&card] { return card.puzzle->pictureState() != FramedPuzzle::PictureState::Loading; };
    // initPopup may choose the same picture again, so it is called up to 20 times until the name
    // differs. The lambda then waits for the new picture to settle, so callers look at the
    // textures only after the change is complete.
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
    // Without this, the check that the texture is gone would also pass for a picture that never
    // loaded.
    ASSERT_TRUE(GameAssets::hasTexture(first));
    nextDifferent(first);
    EXPECT_FALSE(GameAssets::hasTexture(first));

    // The picture the board is cut from stays.
    const std::string second = card.level->puzzle;
    ASSERT_TRUE(PuzzleLayout::instance);
    // Naming the picture in the layout is enough to mark it as held; no board has to be cut for
    // this test.
    PuzzleLayout::instance->puzzleName = second;
    nextDifferent(second);
    EXPECT_TRUE(GameAssets::hasTexture(second));
}

// A real tap (held for a tenth of a second) on the paid "PLAY" while the card's buttons pop in, as
// the lobby first shows under the fading preloader and again after the lobby's slide-in: once the
// button shows, the tap plays.
TEST(StartCardPopIn, ATapOnTheVisiblePlayButtonPlaysAtEveryMomentOfThePopIn) {
    // Two ways in and five moments make ten runs, each with a new game, so that no run starts with
    // buttons that have already popped in.
    for (bool slideIn : {false, true})
        for (double moment : {0.0, 0.1, 0.2, 0.3, 0.5}) {
            SCOPED_TRACE(std::string(slideIn ? "after the slide-in, " : "first lobby, ") + std::to_string(moment));
            const std::string folder = testFolder("popin");
            GameFixture game(folder, 9);
            ASSERT_TRUE(game.waitForLobby());
            auto& card = *Lobby::instance->brisko;
            auto& button = *card.playCostBtn;
            if (slideIn) {
                game.stage().advance(1.5);
                // The end of a slide-in is acted out by hand: touch is switched off for the lobby
                // and the card, and the event must both restart the pop-in and give touch back, or
                // the tap below would reach nothing.
                Lobby::instance->setTouchable(false);
                card.setTouchable(false);
                Lobby::instance->dispatchEventWith(BaseGame::TRANSITION_IN_COMPLETE);
            }
            // The moment the button first shows.
            ASSERT_TRUE(game.runUntil([&button] { return button.alpha() > 0.05 && button.scaleX() > 0.1; }, 5));
            game.stage().advance(moment);
            PlayerModel& player = *game.model().player;
            const int coins = player.coins;
            // The button may still be growing, so its bounds are read at this very moment, in
            // stage coordinates. Press and release use the same point, even if the button changes
            // size during the tenth of a second between them.
            const pf::Rectangle b = button.bounds(&game.stage().stage());
            game.stage().press(b.x + b.width / 2, b.y + b.height / 2);
            game.stage().advance(0.1);
            game.stage().release(b.x + b.width / 2, b.y + b.height / 2);
            game.stage().advance(0.6);
            EXPECT_EQ(player.coins, coins - PopupBriskoStart::BRISKO_COST) << "the tap played";
            std::filesystem::remove_all(folder);
        }
}
// A four-digit balance stands clear of the coin counter's plus sign.
TEST_F(StartCard, TheCoinCountersPlusSignLeavesTheBalanceUncovered) {
    auto& counter = *Lobby::instance->coinsCounter;
    game->model().player->updateCoins(2419);
    counter.updateCurrency();
    game->stage().step();
    ASSERT_TRUE(counter.plusBtn);
    // The box is measured in the counter's coordinates and the ink within the text field itself,
    // so box.x is added before comparing. A box at 40 whose ink ends at 60 reaches 100, and the
    // plus sign may start no earlier than that.
    const pf::Rectangle box = counter.value_text->bounds(&counter);
    const pf::Rectangle ink = counter.value_text->textBounds();
    EXPECT_LE(box.x + ink.right(), counter.plusBtn->bounds(&counter).x);
}
