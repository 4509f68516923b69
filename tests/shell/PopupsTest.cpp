// The popup registry's popups as the player meets them: the wait overlay, the leave dialog and its
// close paths, the pause notice, the coin shop and what a purchase credits, the level-up popup's
// gift boxes and the puzzle-complete popup's timeline.
#include "ShellFixture.h"

#include "engine/view/common/PopupManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/ShopModel.h"
#include "game/model/data/ShopProductData.h"
#include "game/view/popups/GiftBox.h"
#include "game/view/popups/PopupAlert.h"
#include "game/view/popups/Loading.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/PopupLeave.h"
#include "game/view/popups/PopupLevelUp.h"
#include "game/view/popups/PopupPause.h"
#include "game/view/popups/PopupPurchaseConfirm.h"
#include "game/view/popups/PopupRate.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/PopupShopNew.h"
#include "game/view/popups/Popups.h"
#include "game/view/popups/RewardCounter.h"
#include "game/view/popups/ShopProductNew.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "engine/view/common/ImageButton.h"
#include "platform/text/BitmapFont.h"
#include "platform/runtime/RatePrompt.h"
#include "platform/text/TextField.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

using Wait = ShellTest;

TEST_F(Wait, OverlayShownTwiceIsOneOverlayThatTapsDoNotClose) {
    Popups::showLoading(true);
    // The second call meets an overlay that is already up and must not add another entry to the
    // popup list, or a single hideLoading would leave one behind.
    Popups::showLoading(true);
    game->stage().advance(0.7);
    EXPECT_EQ(PopupManager::popups.size(), 1u);
    EXPECT_DOUBLE_EQ(Popups::LOADING->loadingText->alpha(), 1);
    // A tap at the edge of the stage closes the leave dialog in the next test, but must not end a
    // wait.
    game->tapAt(40, 1200);
    game->stage().advance(0.5);
    EXPECT_TRUE(PopupManager::containsPopup(Popups::LOADING.get()));
    // Hiding works at once, with no exit animation: nothing advances the stage before the checks,
    // and the overlay has already left both the popup list and its parent.
    Popups::hideLoading();
    EXPECT_FALSE(PopupManager::isPopupShown());
    EXPECT_FALSE(Popups::LOADING->parent());
}

using Dialogs = ShellTest;

TEST_F(Dialogs, LeaveDialogConfirmsOnceAfterItsDelayAndATapBesideItStays) {
    int left = 0;
    auto& leave = *Popups::LEAVE;
    // The title and button labels are given in mixed case and shown in capitals, as the checks on
    // "LEAVE" and "OH NO" tell.
    leave.init("Oh no", "YOUR PUZZLE IS STILL NOT COMPLETE! ARE YOU SURE YOU WANT TO LEAVE?", "Leave", "Stay",
               [&left] { ++left; });
    EXPECT_EQ(leave.confirmBtn->textField->text(), "LEAVE");
    EXPECT_EQ(leave.titleText->text(), "OH NO");

    PopupManager::pop(Popups::LEAVE, 4, true);
    // Time for the entrance to finish, so that the tap meets a dialog at rest.
    game->stage().advance(1.5);
    game->tapAt(30, 40);  // beside the window: "Stay"
    game->stage().advance(0.6);
    EXPECT_FALSE(PopupManager::containsPopup(&leave));
    EXPECT_EQ(left, 0);

    // Every showing is prepared anew, as the level screen does.
    leave.init("Oh no", "ARE YOU SURE?", "Leave", "Stay", [&left] { ++left; });
    PopupManager::pop(Popups::LEAVE, 4, true);
    game->stage().advance(1.5);
    game->tap(*leave.confirmBtn);
    // The callback does not run with the tap: 0.2 s later the count is still 0. It follows during
    // the next 0.6 s, and the second tap in between must not add to it.
    game->stage().advance(0.2);
    EXPECT_EQ(left, 0);
    game->tap(*leave.confirmBtn);  // during the exit: no second confirmation
    game->stage().advance(0.6);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(PopupManager::containsPopup(&leave));
}

TEST_F(Dialogs, PauseClosesOnATapOnItsOwnTextAndTellsThePuzzle) {
    std::vector<bool> paused;
    // Collecting the values in a list checks their order and number: one true when the notice
    // shows, one false when it closes, and no repeats.
    auto slot = game->model().level->s_puzzle_paused.add([&paused](bool p) { paused.push_back(p); });
    PopupManager::pop(Popups::PAUSE, 1, true, true);
    game->stage().advance(0.5);
    game->tap(*Popups::PAUSE->pausedText);
    game->stage().advance(0.5);
    EXPECT_FALSE(PopupManager::containsPopup(Popups::PAUSE.get()));
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    // The listener writes to a vector local to this test, so it has to leave the signal before
    // that vector is gone.
    slot->dispose();
}

using Shop = ShellTest;

TEST_F(Shop, ShowsTheFirstTwoCoinPacksWithPricesAndBadge) {
    auto& shop = *Popups::SHOP;
    // The tiles are indexed below, so a wrong count must stop the test here.
    ASSERT_EQ(shop.tiles.size(), 2u);
    const auto& products = game->model().shop->products;
    EXPECT_EQ(shop.tiles[0]->product, products[0]);
    EXPECT_EQ(shop.tiles[1]->product, products[1]);
    EXPECT_EQ(shop.tiles[0]->amountText->text(), "400");
    EXPECT_EQ(shop.tiles[0]->buyBtn->textField->text(), "0.99\nUSD");
    // A pack without a bonus gets no badge objects at all, so the pointers are tested for being
    // empty, not the objects for being hidden.
    EXPECT_FALSE(shop.tiles[0]->extraText);
    EXPECT_FALSE(shop.tiles[0]->popularRibbon);
    EXPECT_EQ(shop.tiles[1]->amountText->text(), "2200");
    EXPECT_EQ(shop.tiles[1]->buyBtn->textField->text(), "4.99\nUSD");
    ASSERT_TRUE(shop.tiles[1]->extraText);
    EXPECT_EQ(shop.tiles[1]->extraText->text(), "10%");
    EXPECT_EQ(shop.tiles[1]->extraWord->text(), "FREE");
}

// The price over its currency on a buy button: both lines inside the button, neither reaching
// into the other.
TEST_F(Shop, PriceButtonsKeepBothLinesApartInsideTheButton) {
    for (const auto& tile : Popups::SHOP->tiles) {
        pf::TextField& label = *tile->buyBtn->textField;
        const auto& glyphs = label.glyphs();
        ASSERT_FALSE(glyphs.empty());
        // The starting values give way to the first glyph of each line. If a label had one line
        // only, secondLineTop would stay at 1e9 and the last check would pass.
        double firstLineBottom = 0, secondLineTop = 1e9;
        for (const auto& g : glyphs) {
            // The glyph's height is in font units and needs its scale: a glyph 40 high at scale
            // 0.5 with y 10 ends at 30.
            const double top = g.y, bottom = g.y + g.glyph->height * g.scale;
            EXPECT_GE(top, -1e-9) << label.text();
            EXPECT_LE(bottom, tile->buyBtn->buttonHeight + 1e-9) << label.text();
            // Glyphs of one line share the same lineMiddle, so whatever matches the first glyph
            // belongs to the price and the rest to the currency.
            if (g.lineMiddle == glyphs.front().lineMiddle) firstLineBottom = std::max(firstLineBottom, bottom);
            else secondLineTop = std::min(secondLineTop, top);
        }
        // The lines may touch but not overlap.
        EXPECT_LE(firstLineBottom, secondLineTop) << label.text();
    }
}

// The confirmation opens over the shop: where it covers the shop's "10% FREE" badge, what shows is
// the confirmation's own pixels, exactly as with no badge below it.
TEST_F(Shop, TheConfirmationDrawsOverTheShopsBadge) {
    auto& shop = *Popups::SHOP;
    auto& confirm = *Popups::PURCHASE_CONFIRM;
    // The shop has to be up first, so that the confirmation is placed on top of it.
    PopupManager::pop(Popups::SHOP, 4, true);
    game->stage().advance(1.6);
    // The second tile's product is used because that tile is the one with the badge.
    confirm.set_product(shop.tiles[1]->product);
    PopupManager::pop(Popups::PURCHASE_CONFIRM, 1, true, true, false, 0);
    game->stage().advance(4.5);  // the confirmation's fireworks are over

    pf::Stage& stage = game->stage().stage();
    auto& tile = *shop.tiles[1];
    ASSERT_TRUE(tile.extraText && tile.extraWord);
    pf::Rectangle badge = tile.extraText->bounds(&stage).unite(tile.extraWord->bounds(&stage));
    // Widens the badge by 12 on each side: a box at 100, 100 of 50 by 20 becomes one at 88, 88 of
    // 74 by 44.
    badge = pf::Rectangle(badge.x - 12, badge.y - 12, badge.width + 24, badge.height + 24);
    // The confirmation's opaque parts near the badge: the middle of its close button, its title bar
    // and its frame, each taken well inside its edges.
    std::vector<pf::Rectangle> opaque;
    const pf::DisplayObject* parts[] = {confirm.btn_x.get(), confirm.titleBG.get(), confirm.background.get()};
    for (const pf::DisplayObject* part : parts) {
        const pf::Rectangle r = part->bounds(&stage);
        // Keeps the middle 40% in each direction: a part 100 wide is sampled from 30 to 70.
        // Rounded corners and soft edges, where the shop may rightly show through, stay out.
        opaque.emplace_back(r.x + r.width * 0.3, r.y + r.height * 0.3, r.width * 0.4, r.height * 0.4);
    }
    std::vector<pf::Point> points;
    for (const auto& r : opaque) {
        const pf::Rectangle both = r.intersection(badge);
        // Takes a point every 3 units across the overlap: an overlap of 12 by 9 gives 4 times 3,
        // that is 12 points.
        for (double y = both.y; y < both.bottom(); y += 3)
            for (double x = both.x; x < both.right(); x += 3) points.emplace_back(x, y);
    }
    // With no points to compare, the count of differences would be 0 and the test would pass
    // without having looked at anything.
    ASSERT_FALSE(points.empty()) << "the confirmation does not reach the badge at this screen shape";
    // The colours are read with the badge in place and kept in the order of the points, so the
    // second reading can be compared index by index.
    std::vector<uint32_t> over;
    for (const auto& p : points) over.push_back(game->stage().pixel(p.x, p.y));
    // Hides the whole tile, badge included, and changes nothing else. Where the confirmation truly
    // covers the badge no pixel may change; a badge drawn over it would alter some of them.
    shop.tiles[1]->setVisible(false);
    game->stage().step();
    int differing = 0;
    // Each comparison adds 1 if the colour differs and 0 if it does not.
    for (size_t i = 0; i < points.size(); ++i) differing += game->stage().pixel(points[i].x, points[i].y) != over[i];
    EXPECT_EQ(differing, 0) << "of " << points.size() << " points where the confirmation covers the badge";
}

TEST_F(Shop, APurchaseCreditsCoinsAndTheHelpersItCarries) {
    PlayerModel& player = *game->model().player;
    // The product is made by hand and is not in the shop's list; the tile sells it through onBuy
    // without ever being shown. The three helper amounts differ, so a mix-up between them would be
    // noticed.
    auto bundle = std::make_shared<ShopProductData>();
    bundle->id = 77;
    bundle->coins = 400;
    bundle->price = 299;
    bundle->magnetPu = 10;
    bundle->timePu = 5;
    bundle->rotatePu = 3;
    bundle->bundleIds = {6000};
    bundle->icon = "shop_icon_1";
    auto tile = std::make_shared<ShopProductNew>(bundle);
    const int coins = player.coins;
    // Helpers are counted by number: magnetPu goes to 1, timePu to 2 and rotatePu to 4.
    const int magnets = player.powerupCount(1), edges = player.powerupCount(2), rotates = player.powerupCount(4);
    tile->onBuy();
    game->stage().step();
    EXPECT_EQ(player.coins, coins + 400);
    EXPECT_EQ(player.powerupCount(1), magnets + 10);
    EXPECT_EQ(player.powerupCount(2), edges + 5);
    EXPECT_EQ(player.powerupCount(4), rotates + 3);
    // The wait overlay must not outlast the purchase, or it would lie over the confirmation.
    EXPECT_FALSE(PopupManager::containsPopup(Popups::LOADING.get()));
    ASSERT_TRUE(PopupManager::containsPopup(Popups::PURCHASE_CONFIRM.get()));
    EXPECT_EQ(Popups::PURCHASE_CONFIRM->coinText->text(), "+400");
    // The single entry in bundleIds gives the 1 puzzle set, and the 18 helpers are 10 + 5 + 3.
    EXPECT_EQ(Popups::PURCHASE_CONFIRM->text->text(),
              "COINS WERE ADDED TO YOUR\nACCOUNT + 1 NEW PUZZLE SET\n+ 18 HELPERS!");
    EXPECT_FALSE(player.firstTimeBuyer);
}

TEST_F(Shop, PurchaseConfirmationVariants) {
    auto& confirm = *Popups::PURCHASE_CONFIRM;
    struct Case {
        int coins, magnet, time, rotate;
        std::string amount, message;
        bool coinsLabel, helpers, freeWords;
    };
    // Whole thousands are shortened, 11000 to "+11K", while 400 stays as it is. Helpers without
    // coins show their sum, 100 + 100 + 100 = 300. The last case follows the unlimited one on
    // purpose or not, but its place matters: it shows that the words for free puzzles are put away
    // again.
    const Case cases[] = {
        {400, 0, 0, 0, "+400", "COINS WERE ADDED TO YOUR\nGAME ACCOUNT!", true, false, false},
        {11000, 0, 0, 0, "+11K", "COINS WERE ADDED TO YOUR\nGAME ACCOUNT!", true, false, false},
        {0, 100, 100, 100, "+300", "HELPERS WERE ADDED TO YOUR\nGAME ACCOUNT!", false, true, false},
        {20000001, 0, 0, 0, "+20000001", "ALL PUZZLES ARE NOW FREE\nWITH UNLIMITED HELPERS", false, false, true},
        {30000, 0, 0, 0, "+30K", "COINS WERE ADDED TO YOUR\nGAME ACCOUNT!", true, false, false},
    };
    for (const auto& c : cases) {
        auto p = std::make_shared<ShopProductData>();
        p->coins = c.coins;
        p->magnetPu = c.magnet;
        p->timePu = c.time;
        p->rotatePu = c.rotate;
        // All cases go through the same popup, so set_product has to reset what the case before it
        // showed or hid.
        confirm.set_product(p);
        EXPECT_EQ(confirm.text->text(), c.message) << c.coins;
        // In the unlimited case the coin text is hidden, so its content does not matter and is not
        // compared.
        if (!c.freeWords) {
            EXPECT_EQ(confirm.coinText->text(), c.amount) << c.coins;
        }
        EXPECT_EQ(confirm.coinText->visible(), !c.freeWords) << c.coins;
        EXPECT_EQ(confirm.coinsLabel->visible(), c.coinsLabel) << c.coins;
        EXPECT_EQ(confirm.helpersText->visible(), c.helpers) << c.coins;
        EXPECT_EQ(confirm.free->visible(), c.freeWords) << c.coins;
    }
}

using LevelUp = ShellTest;

TEST_F(LevelUp, GiftBoxesOpenOneSecondApartAndClaimComesAfterTheLast) {
    // A small table of its own fixes the rewards of level 2 at 15 coins and 2 helpers, the numbers
    // the boxes must show.
    pugi::xml_document table;
    ASSERT_TRUE(table.load_string(R"(<Xps><XPConfig id="1" min_xp="0"/>
        <XPConfig id="2" min_xp="3" coins="15" powerups="2"/></Xps>)"));
    PlayerModel& player = *game->model().player;
    player.loadXpTable(table.document_element());
    // The popup takes the level it celebrates from the summary, so this must be set before it is
    // queued.
    game->model().level->summary.levelUpLevel = 2;
    const int coins = player.coins;
    const int magnets = player.powerupCount(1);
    int lobbyCalls = 0;
    auto slot = game->model().go_to_lobby.add([&lobbyCalls] { ++lobbyCalls; });

    auto& popup = *Popups::LEVEL_UP;
    PopupManager::queue(Popups::LEVEL_UP, 4, false, true, 3);
    // A queued popup comes up with the next step, not within the call to queue.
    game->stage().step();
    EXPECT_EQ(player.powerupCount(1), magnets + 2);  // granted as the popup shows
    EXPECT_EQ(popup.levelText->text(), "2");
    EXPECT_TRUE(popup.box2->visible());
    game->stage().advance(0.95);
    EXPECT_DOUBLE_EQ(popup.box1->lid->alpha(), 1);
    game->stage().advance(0.9);  // 1.85 s: the first lid has flown, the second not yet
    EXPECT_LT(popup.box1->lid->alpha(), 1);
    EXPECT_DOUBLE_EQ(popup.box2->lid->alpha(), 1);
    EXPECT_EQ(popup.box1->value->text(), "15");
    // An early tap at 1.85 s, with the second box still closed, must be ignored and not
    // remembered: the popup is still open 0.3 s later.
    game->tap(*popup.nextBtn);
    game->stage().advance(0.3);
    EXPECT_TRUE(PopupManager::containsPopup(&popup));  // claiming waits for the last box
    game->stage().advance(1.0);  // 3.15 s
    EXPECT_LT(popup.box2->lid->alpha(), 1);
    EXPECT_EQ(popup.box2->value->text(), "2");
    EXPECT_TRUE(popup.get_allowClose());
    game->tap(*popup.nextBtn);
    game->stage().advance(0.6);
    EXPECT_FALSE(PopupManager::containsPopup(&popup));
    EXPECT_EQ(lobbyCalls, 1);
    // The first box shows 15 coins, but this popup does not credit them; it grants only the
    // helpers. Crediting here as well would have to be matched by a change wherever the coins are
    // granted.
    EXPECT_EQ(player.coins, coins);
    slot->dispose();
}

using PuzzleComplete = ShellTest;

TEST_F(PuzzleComplete, ClosesOnlyAfterTheCountAndQueuesTheLevelUp) {
    LevelModel& level = *game->model().level;
    level.current = level.getBriskoPuzzle();
    // The popup plays what the summary holds: 1 star lights stars[0] and leaves stars[1] hidden,
    // and 6 reward coins with no bonus make the counter end at 6. A levelUpLevel of 0 means that
    // no level was reached.
    level.summary.rewardStars = 1;
    level.summary.rewardCoins = 6;
    level.summary.bonusCoins = 0;
    level.summary.levelUpLevel = 0;
    int lobbyCalls = 0;
    auto slot = game->model().go_to_lobby.add([&lobbyCalls] { ++lobbyCalls; });
    auto& popup = *Popups::PUZZLE_COMPLETE;
    PopupManager::pop(Popups::PUZZLE_COMPLETE, 3, false, true, false, 3);
    game->stage().advance(2.0);
    EXPECT_TRUE(popup.stars[0]->visible());
    EXPECT_FALSE(popup.stars[1]->visible());
    EXPECT_FALSE(popup.get_allowClose());
    // A tap at 2.0 s comes before closing is allowed and must have no effect; the same tap is
    // repeated once the popup can be closed.
    game->tap(*popup.nextBtn);
    game->stage().advance(0.1);
    EXPECT_TRUE(PopupManager::containsPopup(&popup));
    game->stage().advance(0.3);  // 2.4 s: closable from 2.2 s
    EXPECT_TRUE(popup.get_allowClose());
    EXPECT_EQ(popup.coinCounter->get_value(), 6);
    game->tap(*popup.nextBtn);
    game->stage().advance(0.3);
    // Closing leaves these flags for the lobby and then sends the player there, once.
    EXPECT_TRUE(level.loadNextOnExitToLobby);
    EXPECT_TRUE(level.puzzleComplete);
    EXPECT_EQ(lobbyCalls, 1);

    // With a level reached, the level-up popup follows and no return to the lobby yet.
    level.summary.levelUpLevel = 2;
    // The first closing has already counted one call, so the counter starts again from 0.
    lobbyCalls = 0;
    // The same popup object is shown a second time, so its timeline and its lock against closing
    // must start afresh.
    PopupManager::pop(Popups::PUZZLE_COMPLETE, 3, false, true, false, 3);
    game->stage().advance(2.5);
    game->tap(*popup.nextBtn);
    game->stage().advance(0.6);
    EXPECT_TRUE(PopupManager::containsPopup(Popups::LEVEL_UP.get()));
    EXPECT_EQ(lobbyCalls, 0);
    slot->dispose();
}

// On the fifth launch the rate prompt asks in the game's own dialog, over the lobby, while the game
// goes on drawing; the answer reaches the prompt's stored state when the player gives it.
TEST(RateDialog, TheFifthLaunchAsksInTheGameAndTheGameGoesOn) {
    const std::string folder = testFolder("rate");
    // State left by an earlier run would change the launch count, so the folder is emptied first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, and so writes the file out, before the game starts
        // and reads it.
        std::ofstream state(std::filesystem::path(folder) / pf::RatePrompt::STATE_FILE);
        // Four launches are on record, so the start below is the fifth; the stored count is
        // checked to be 5 at the end.
        state << R"({"launches": 4, "firstLaunch": 0})";
    }
    GameFixture game(folder, 4, false);
    ASSERT_TRUE(game.waitForLobby());
    auto& rate = *Popups::RATE;
    ASSERT_TRUE(game.runUntil([&rate] { return PopupManager::containsPopup(&rate); }, 6));
    EXPECT_EQ(rate.titleText->text(), "THANK YOU!");
    EXPECT_EQ(rate.acceptBtn->textField->text(), "OKEY!");
    EXPECT_EQ(rate.declineBtn->textField->text(), "I DON'T LIKE IT");
    game.stage().advance(1.5);
    EXPECT_GT(game.stage().drawCount(), 0);  // frames keep being drawn while it asks
    EXPECT_TRUE(rate.stage());
    // Postponing is the answer that leaves "remindAfter" in the stored state.
    game.tap(*rate.postponeBtn);
    EXPECT_TRUE(game.runUntil([&rate] { return !PopupManager::containsPopup(&rate); }, 2));
    // The file is read while the game is still running, so the answer must be written when it is
    // given and not at shutdown.
    std::ifstream in(std::filesystem::path(folder) / pf::RatePrompt::STATE_FILE);
    // The extra brackets around the first iterator keep the line from being read as a function
    // declaration.
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("remindAfter"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"launches\":5"), std::string::npos) << stored;
}

// A popup shown with a darkened background darkens the whole window around it, on every screen
// shape: beside the popup inside the design space, and in the strips a longer screen shows above
// and below it. Each point is at most 70% as bright as without the popup (the layer is black at 0.35).
TEST(Darkening, TheWholeWindowAroundADarkeningPopupIsDarker) {
    for (const ScreenShape& c : SCREEN_SHAPES) {
        SCOPED_TRACE(c.name);
        const std::string folder = testFolder("darken-" + std::to_string(c.window.height));
        GameFixture game(folder, 9, true, c.window);
        ASSERT_TRUE(game.waitForLobby());
        game.stage().advance(1.5);
        // The window may be larger than the design space, so its corners can lie at negative
        // coordinates or beyond the design height.
        const pf::Rectangle window = game.stage().stage().windowArea();
        // Corners of the window and a point beside the popup, in design points.
        const std::vector<pf::Point> points = {{window.x + 6, window.y + 6},
                                               {window.right() - 6, window.y + 6},
                                               {window.x + 6, window.bottom() - 6},
                                               {window.right() - 6, window.bottom() - 6},
                                               {40, 640}};
        // Adds up the three colour channels, giving 0 to 765: 0x102030 is 16 + 32 + 48 = 96.
        auto brightness = [&game](const pf::Point& p) {
            const uint32_t rgb = game.stage().pixel(p.x, p.y);
            return int(rgb >> 16 & 0xff) + int(rgb >> 8 & 0xff) + int(rgb & 0xff);
        };
        game.stage().step();
        std::vector<int> before;
        // Read before the popup exists, as the measure for both the darkening and its removal.
        for (const auto& p : points) before.push_back(brightness(p));
        Popups::ALERT->init("The message box has a short message.");
        PopupManager::pop(Popups::ALERT, 1, true);
        game.stage().advance(0.6);
        for (size_t k = 0; k < points.size(); ++k) {
            // A point that is black from the start would pass the next check with no darkening at
            // all.
            EXPECT_GT(before[k], 30) << "point " << k << " is lit without the popup";
            // Black at 0.35 leaves 65% of the light: 200 falls to 130, under the limit of 140. The
            // gap leaves room for rounding.
            EXPECT_LE(brightness(points[k]), before[k] * 0.7) << "point " << k << " (" << points[k].x << ", "
                                                               << points[k].y << ")";
        }
        PopupManager::remove(Popups::ALERT, false, true);
        game.stage().advance(0.5);
        // Not an exact match: a brightness of 200 may come back as 190.
        EXPECT_GE(brightness(points[0]), before[0] * 0.95) << "the darkening goes with the popup";
    }
}
