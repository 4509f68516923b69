// The player: paying and earning coins, helpers, adverts and experience levels.
#include "ModelFixture.h"
#include "engine/model/GameAssets.h"
#include "SignalWatcher.h"
#include "game/model/LevelModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/PowerupTarget.h"
#include "game/model/ShopModel.h"

using PlayerModelTest = ModelFixture;

// The player's coins, helpers and levels are checked through the same calls the game makes, with
// watchers counting the signals. A successful payment updates the balance, the save file and the
// spent total before it signals the change; a refused one leaves the balance alone. Helpers pass a
// stock check and a question to the current board before they are charged. Levels come from a
// table read at construction, with the saved stars serving as experience.
TEST_F(PlayerModelTest, PayingForAPuzzleWithAndWithoutEnoughCoins) {
    Model& m = start();
    PlayerModel& player = *m.player;
    ASSERT_EQ(player.coins, 200);
    SignalWatcher coinsChanged(player.s_updateCurrencies);
    SignalWatcher shopAsked(m.shop->s_show_shop_popup);

    EXPECT_TRUE(player.decrementCoins(20));
    EXPECT_EQ(player.coins, 180);
    EXPECT_EQ(m.saves->getItem("coins"), "180");
    EXPECT_EQ(player.coinsSpent, 20);
    EXPECT_EQ(coinsChanged.count(), 1u);

    // Spending the exact balance is allowed and leaves zero.
    EXPECT_TRUE(player.decrementCoins(180));
    EXPECT_EQ(player.coins, 0);

    // A shortage leaves the balance, asks for the coin shop and marks only the first shortage.
    EXPECT_FALSE(player.decrementCoins(20));
    EXPECT_EQ(player.coins, 0);
    EXPECT_EQ(shopAsked.count(), 1u);
    EXPECT_TRUE(player.noCoinsTakenToShop);
    EXPECT_FALSE(player.reportOutOfCoins);
    // The mark is cleared by hand to show that a second shortage opens the shop again without
    // setting it, since the first one used up the report flag.
    player.noCoinsTakenToShop = false;
    EXPECT_FALSE(player.decrementCoins(1));
    EXPECT_EQ(shopAsked.count(), 2u);
    EXPECT_FALSE(player.noCoinsTakenToShop);
    // The two signals come from the two successful payments; refusals send none.
    EXPECT_EQ(coinsChanged.count(), 2u);

    // A negative price has to be refused, because subtracting it would add 50 coins.
    EXPECT_FALSE(player.decrementCoins(-50));
    EXPECT_EQ(player.coins, 0);
}

TEST_F(PlayerModelTest, TheBalanceIsRestoredOnTheNextRun) {
    start().player->decrementCoins(20);
    Model& again = start();
    EXPECT_EQ(again.player->coins, 180);
    EXPECT_FALSE(again.player->newPlayer);
}

TEST_F(PlayerModelTest, CoinArithmeticNeverOverflows) {
    PlayerModel& player = *start().player;
    // With the 200 starting coins this already exceeds the 32-bit limit by 153, so the balance is
    // held at the maximum. The next 1000 change nothing.
    player.incrementCoins(2147483600LL);
    player.incrementCoins(1000);
    EXPECT_EQ(player.coins, 2147483647);
    EXPECT_TRUE(player.decrementCoins(2147483647LL));
    EXPECT_EQ(player.coins, 0);
    // The amount must be compared in 64 bits. Cut down to 32 bits, 2 to the power 40 becomes 0 and
    // would look affordable.
    EXPECT_FALSE(player.decrementCoins(int64_t(1) << 40));

    SignalWatcher coinsChanged(player.s_updateCurrencies);
    // Setting the balance it already has sends no signal.
    player.updateCoins(0);
    EXPECT_EQ(coinsChanged.count(), 0u);
    player.updateCoins(int64_t(1) << 40);
    EXPECT_EQ(player.coins, 2147483647);
    EXPECT_EQ(coinsChanged.count(), 1u);
}

TEST_F(PlayerModelTest, ExperienceLevelsOverTheTableRows) {
    PlayerModel& player = *start().player;
    // Thresholds of the fixture: 0, 8, 22, 40, 58.
    const struct {
        int xp;
        int level;
        double progress;
    } cases[] = {
        {-3, 1, 0.0},       {0, 1, 0.0},  {7, 1, 7.0 / 8.0}, {8, 2, 0.0},  {21, 2, 13.0 / 14.0},
        {22, 3, 0.0},       {40, 4, 0.0}, {57, 4, 17.0 / 18.0},
        // At and past the last row the level is the last one and the next threshold counts as 0.
        {58, 5, 0.0},       {1000, 5, (1000.0 - 58.0) / (0.0 - 58.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xp);
        EXPECT_EQ(player.getLevelForXP(c.xp), c.level);
        // Progress is the distance from the level's own threshold divided by the gap to the next
        // one: 21 points give (21 - 8) / (22 - 8) = 13/14. On the last level the next threshold
        // counts as 0, so 1000 points give 942 / -58, about -16.2. Callers therefore cannot rely
        // on a range from 0 to 1.
        EXPECT_DOUBLE_EQ(player.getLevelProgressForXP(c.xp), c.progress);
    }
    ASSERT_NE(player.getLevel(3), nullptr);
    EXPECT_EQ(player.getLevel(3)->min_xp, 22);
    EXPECT_EQ(player.getLevel(3)->powerups, 2);
    EXPECT_EQ(player.getLevel(3)->name, "Cutter");
    EXPECT_EQ(player.getLevel(4)->puzzleId, 7);
    EXPECT_EQ(player.getLevel(9), nullptr);

    // The stars are written straight into the save file, and the current level follows without a
    // restart. 21 stars count as 21 experience points, which is level 2.
    model->saves->setItem("stars", "21");
    EXPECT_EQ(player.getCurrentLevel(), 2);
    EXPECT_DOUBLE_EQ(player.getCurrentLevelXPProgress(), 13.0 / 14.0);
}

// In the XML min_xp is a step above the row before it, and a missing one counts as 0. These rows
// therefore give the thresholds 0, 5, 5 and 10. Five points match rows 2 and 3, and the later row
// wins.
TEST_F(PlayerModelTest, RowsWithTheSameThresholdGiveTheLaterLevel) {
    pugi::xml_document doc;
    doc.load_string(R"(<Xps><XPConfig id="1"/><XPConfig id="2" min_xp="5"/><XPConfig id="3" min_xp="0"/>
                       <!-- a note --><XPConfig id="4" min_xp="5"/></Xps>)");
    PlayerModel player(doc.document_element());
    EXPECT_EQ(player.xpconfigLen, 4);
    EXPECT_EQ(player.getLevelForXP(5), 3);
    // Level 3 runs from 5 to 10, so 7 points are (7 - 5) / (10 - 5) = 0.4 of the way.
    EXPECT_DOUBLE_EQ(player.getLevelProgressForXP(7), 0.4);
}

TEST_F(PlayerModelTest, AMissingExperienceTableKeepsEveryoneAtLevelOne) {
    // The table is read while the model is built, so it has to be removed before start(). The
    // player then logs the gap and works without rows.
    Model::experienceTableDocument = nullptr;
    PlayerModel& player = *start().player;
    EXPECT_TRUE(logged("Experience table"));
    EXPECT_EQ(player.getLevelForXP(500), 1);
    EXPECT_DOUBLE_EQ(player.getLevelProgressForXP(500), 0.0);
}

TEST_F(PlayerModelTest, TheTableIsReadFromTheAssetManager) {
    Model::experienceTableDocument = nullptr;
    // The asset manager is a static shared pointer, so the old one is kept and put back at the
    // end; otherwise later tests would see this small table.
    auto previous = GameAssets::assets;
    GameAssets::assets = std::make_shared<GameAssets>();
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_string(R"(<Xps><XPConfig id="1"/><XPConfig id="2" min_xp="3" coins="9"/></Xps>)");
    GameAssets::assets->addXml("xps", doc);
    PlayerModel& player = *start().player;
    EXPECT_EQ(player.xpconfigLen, 2);
    EXPECT_EQ(player.getLevelForXP(3), 2);
    // The model goes first, while the assets it was built with are still in place.
    model.reset();
    GameAssets::assets = previous;
}

TEST_F(PlayerModelTest, HelpersAreSpentOnlyWhileSomeAreLeft) {
    Model& m = start();
    PlayerModel& player = *m.player;
    EXPECT_EQ(player.powerupCount(PlayerModel::PU_ID_IMAGE), 20000);
    EXPECT_EQ(player.powerupCount(PlayerModel::PU_ID_MAGNET), 0);
    SignalWatcher used(player.s_activatePowerup);

    player.activatePowerup(PlayerModel::PU_ID_EDGES);
    EXPECT_FALSE(m.level->powerupEdgesActivated);
    EXPECT_EQ(used.count(), 0u);
    EXPECT_FALSE(player.get_hasUsedPowerups());

    player.grantPowerup(PlayerModel::PU_ID_EDGES, 1);
    player.activatePowerup(PlayerModel::PU_ID_EDGES);
    EXPECT_TRUE(m.level->powerupEdgesActivated);
    EXPECT_EQ(player.powerupCount(PlayerModel::PU_ID_EDGES), 0);
    // Use is recorded as a negative change, the form in which it is reported to the server.
    EXPECT_EQ(player.usedCount(PlayerModel::PU_ID_EDGES), -1);
    EXPECT_EQ(used.count(), 1u);
    EXPECT_TRUE(player.get_hasUsedPowerups());
    player.resetUsedPowerups();
    EXPECT_FALSE(player.get_hasUsedPowerups());

    // In free mode helpers are not used up, even with none left.
    player.updateCoins(PlayerModel::FREE_MODE_COIN_AMOUNT);
    // Free mode begins above the threshold amount, not at it.
    EXPECT_FALSE(player.isFreeMode());
    player.updateCoins(PlayerModel::FREE_MODE_COIN_AMOUNT + 1);
    player.activatePowerup(PlayerModel::PU_ID_ROTATE);
    EXPECT_TRUE(m.level->powerupRotateActivated);
    EXPECT_EQ(player.powerupCount(PlayerModel::PU_ID_ROTATE), 0);
    // Nothing is charged or recorded in free mode, yet the flag is set and the signal is sent as
    // for a paid use.
    EXPECT_EQ(player.usedCount(PlayerModel::PU_ID_ROTATE), 0);
    EXPECT_EQ(used.count(), 2u);
}

// A board that has nothing for the magnet or rotate-all to act on.
struct NothingToDo : PowerupTarget {
    bool wouldAct(int id) const override { return id != PlayerModel::PU_ID_MAGNET && id != PlayerModel::PU_ID_ROTATE; }
};

TEST_F(PlayerModelTest, AHelperThatWouldActOnNothingIsNotCharged) {
    Model& m = start();
    PlayerModel& player = *m.player;
    player.grantPowerup(PlayerModel::PU_ID_MAGNET, 2);
    player.grantPowerup(PlayerModel::PU_ID_ROTATE, 2);
    player.grantPowerup(PlayerModel::PU_ID_EDGES, 2);
    SignalWatcher used(player.s_activatePowerup);
    NothingToDo board;
    // The board is asked before anything is charged, so a refusal must leave the stock, the usage
    // record, the level's flag and the signal count untouched.
    PowerupTarget::setCurrent(&board);

    player.activatePowerup(PlayerModel::PU_ID_MAGNET);
    player.activatePowerup(PlayerModel::PU_ID_ROTATE);
    EXPECT_EQ(player.powerupCount(PlayerModel::PU_ID_MAGNET), 2);
    EXPECT_EQ(player.powerupCount(PlayerModel::PU_ID_ROTATE), 2);
    EXPECT_FALSE(m.level->powerupRotateActivated);
    EXPECT_FALSE(player.get_hasUsedPowerups());
    EXPECT_EQ(used.count(), 0u);
    // The edges filter always has something to show or hide.
    player.activatePowerup(PlayerModel::PU_ID_EDGES);
    EXPECT_EQ(player.powerupCount(PlayerModel::PU_ID_EDGES), 1);
    EXPECT_EQ(used.count(), 1u);

    // The board is a local object, so the shared pointer to it has to be cleared before the test
    // returns. With no board set there is nobody to ask, and the magnet is charged as usual, from
    // 2 to 1.
    PowerupTarget::setCurrent(nullptr);
    player.activatePowerup(PlayerModel::PU_ID_MAGNET);
    EXPECT_EQ(player.powerupCount(PlayerModel::PU_ID_MAGNET), 1);
    EXPECT_EQ(used.count(), 2u);
}

TEST_F(PlayerModelTest, AdvertsAndOfflineHelpers) {
    EXPECT_FALSE(start().player->hasAds());  // the run that created the player
    Model& later = start();
    EXPECT_TRUE(later.player->hasAds());
    // Bought coins switch adverts off for this run. The field is set in memory without being
    // saved, so the next start shows adverts again.
    later.player->coinsPurchased = 400;
    EXPECT_FALSE(later.player->hasAds());
    EXPECT_TRUE(start().player->hasAds());

    // The switch has to be set before start(), which hands out the offline helper stock while the
    // player is built. Teardown turns it back on.
    Model::connectToServer = false;
    Model& offline = start();
    EXPECT_FALSE(offline.player->hasAds());
    EXPECT_EQ(offline.player->powerupCount(PlayerModel::PU_ID_MAGNET), 50);
    EXPECT_EQ(offline.player->powerupCount(PlayerModel::PU_ID_EDGES), 10);
    EXPECT_EQ(offline.player->powerupCount(PlayerModel::PU_ID_ROTATE), 20);
}
