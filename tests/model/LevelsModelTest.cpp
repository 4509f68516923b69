// The puzzle catalogue and the shop catalogue.
#include <pugixml.hpp>

#include "ModelFixture.h"
#include "SignalWatcher.h"
#include "game/model/LevelsModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/PuzzleConfigModel.h"
#include "game/model/ShopModel.h"

using LevelsModelTest = ModelFixture;

// The catalogue and shop are checked on a model built afresh for each case, with some records
// parsed straight from XML. Puzzles form one chain in which ids run from 1, texture names repeat
// the id and neighbours point at each other, with null at both ends. Stars go through the save
// file, so they survive a rebuild of the model. A purchase reports its result through a signal
// before the call returns.
TEST_F(LevelsModelTest, TheCatalogueHoldsOneGroupOf194Puzzles) {
    Model& m = start();
    const auto& puzzles = m.levels->briskoLevels;
    ASSERT_EQ(puzzles.size(), 194u);
    for (size_t i = 0; i < puzzles.size(); ++i) {
        EXPECT_EQ(puzzles[i]->id, int(i) + 1);
        EXPECT_EQ(puzzles[i]->puzzle, std::to_string(i + 1));
        EXPECT_EQ(puzzles[i]->get_piecesCount(), 54);
        EXPECT_EQ(puzzles[i]->group, m.levels->briskoGroup());
        EXPECT_EQ(puzzles[i]->previousLevel, i ? puzzles[i - 1].get() : nullptr);
        EXPECT_EQ(puzzles[i]->nextLevel, i + 1 < puzzles.size() ? puzzles[i + 1].get() : nullptr);
    }
    const LevelGroupData& group = *m.levels->briskoGroup();
    EXPECT_EQ(group.folder, "basic/");
    EXPECT_EQ(group.name, "STARTER\nSET");
    EXPECT_EQ(group.locked, 0);
    EXPECT_EQ(group.get_totalPuzzles(), 194);
    EXPECT_EQ(PuzzleConfigModel::PUZZLES_PATH + group.folder + puzzles.back()->puzzle + PuzzleConfigModel::PUZZLES_EXT,
              "game/textures/puzzles/basic/194.jpg");
    // The general lookups do not search this catalogue: puzzle 17 exists in the list above, yet
    // asking for it by id gives null, and so do both group lookups.
    EXPECT_EQ(m.levels->getLevel(17), nullptr);
    EXPECT_EQ(m.levels->getLevelGroup(1), nullptr);
    EXPECT_EQ(m.levels->findLevelGroup(17), nullptr);

    const LevelData& p = *puzzles[0];
    EXPECT_EQ(p.get_time(), 8);
    EXPECT_EQ(p.get_rewardCoins(), 6);
    EXPECT_TRUE(p.get_rotate());
    EXPECT_EQ(p.coinBonusTime, 90);
}

TEST_F(LevelsModelTest, StarsAreKeptInTheSaveFile) {
    Model& m = start();
    EXPECT_EQ(m.levels->get_stars(), 0);
    m.levels->increaseStars(3);
    EXPECT_EQ(m.levels->get_stars(), 3);
    EXPECT_EQ(m.saves->getItem("stars"), "3");
    // This start() destroys the model that m refers to, so m must not be used afterwards. The new
    // player reads the 3 stars back from the same save folder.
    EXPECT_EQ(start().player->get_stars(), 3);
}

TEST_F(LevelsModelTest, TheRandomPickReachesBothEndsHalfAsOften) {
    Model& m = start();
    // Ids run from 1 to 194, so 195 slots let an id serve as its own index.
    std::vector<int> seen(195, 0);
    // A pick rounded over 193 equal intervals gives an inner puzzle one full interval and each end
    // half of one. With 77,200 draws that means about 400 for puzzle 97 and 200 for puzzles 1 and
    // 194. The bounds leave wide room around these, and the fixture's fixed seed makes the run
    // repeatable.
    for (int i = 0; i < 193 * 400; ++i) ++seen[size_t(m.levels->getRandomPuzzleFromGroup()->id)];
    EXPECT_GT(seen[1], 100);
    EXPECT_LT(seen[1], 300);
    EXPECT_GT(seen[194], 100);
    EXPECT_LT(seen[194], 300);
    EXPECT_GT(seen[97], 300);
}

TEST_F(LevelsModelTest, PuzzleRecordsFromXml) {
    Model& m = start();
    pugi::xml_document doc;
    // In a raw string the name holds a backslash and the letter n, not a line break; the group's
    // constructor turns the pair into a real one. The unknown attribute and the note element are
    // there to be ignored.
    doc.load_string(R"(<group id="2" unlockStars="7" folder="" name="A\nB" unknown="x">
                         <Level id="5" puzzle="p5" pieces="96" big="1" rotateChance="0.9" rewardCoins="-2"/>
                         <Level id="6" puzzle="p6" pieces="30"/><note/></group>)");
    LevelGroupData group(doc.document_element());
    EXPECT_EQ(group.get_unlockStars(), 7);
    EXPECT_EQ(group.folder, "");
    EXPECT_EQ(group.name, "A\nB");
    EXPECT_EQ(group.locked, 1);
    ASSERT_EQ(group.level.size(), 2u);
    const LevelData& big = *group.level[0];
    EXPECT_EQ(big.group, &group);
    EXPECT_TRUE(big.get_isBig());
    EXPECT_TRUE(big.get_isTray());
    EXPECT_FALSE(big.get_rotate());
    // The negative reward in the record is not used as it stands; the puzzle reports 10 instead.
    EXPECT_EQ(big.get_rewardCoins(), 10);
    const LevelData& odd = *group.level[1];
    // No configuration exists for 30 pieces, so the getters have to cope with null and fall back
    // to 20 for both the time and the blind bonus.
    EXPECT_EQ(odd.get_config(), nullptr);
    EXPECT_EQ(odd.get_time(), 20);
    EXPECT_EQ(odd.get_blindBonusCoins(), 20);
    EXPECT_EQ(group.getPreviousLevel(&odd), &big);
    (void)m;

    // This record is built alone, outside a group. Its first stars mark puzzle 5 as the last
    // completed. The mark is static, so it is cleared by hand; raising 2 stars to 3 must then
    // leave it at 0, because the puzzle was already complete.
    LevelData first(doc.document_element().first_child());
    first.set_stars(2);
    EXPECT_EQ(LevelsModel::lastLevelCompleted, 5);
    LevelsModel::lastLevelCompleted = 0;
    first.set_stars(3);
    EXPECT_EQ(LevelsModel::lastLevelCompleted, 0);
}

TEST_F(LevelsModelTest, TheShopCatalogueAndAPurchase) {
    Model& m = start();
    ShopModel& shop = *m.shop;
    ASSERT_EQ(shop.products.size(), 21u);
    ASSERT_EQ(shop.bundles.size(), 10u);
    EXPECT_EQ(shop.d_products.size(), 31u);
    EXPECT_EQ(shop.products[0]->coins, 400);
    EXPECT_EQ(shop.products[0]->price, 99);
    EXPECT_EQ(shop.products[1]->coins, 2200);
    EXPECT_EQ(shop.products[1]->price, 499);
    // Ids are not positions: the last of the 21 products has id 29. Lookups must therefore go
    // through getProduct.
    EXPECT_EQ(shop.products.back()->id, 29);
    EXPECT_EQ(shop.getProduct(29)->magnetPu, 100);
    EXPECT_EQ(shop.getProduct(22)->bundleIds, (std::vector<int>{6000, 6010}));
    EXPECT_EQ(shop.powerupPacks.at(PlayerModel::PU_ID_EDGES).amount, 4);
    EXPECT_EQ(shop.powerupPacks.at(PlayerModel::PU_ID_EDGES).priceInCoins, 20);

    // A new player owns 200 coins. Spending 20 leaves 180, and the 400 bought make the reported
    // balance 580.
    m.player->decrementCoins(20);
    SignalWatcher completed(shop.s_purchase_complete);
    shop.purchase(shop.products[0]);
    ASSERT_EQ(completed.count(), 1u);
    EXPECT_EQ(completed.lastValue()["coins"], 580);
    EXPECT_EQ(shop.productToPurchase, shop.products[0]);
    shop.purchase(shop.getProduct(9));
    EXPECT_EQ(completed.lastValue()["coins"], 180);

    // This balance leaves room for just 647 more coins, so the purchase must stop at the largest
    // 32-bit value instead of wrapping to a negative one.
    m.player->updateCoins(2147483000);
    shop.purchase(shop.getProduct(7));
    EXPECT_EQ(completed.lastValue()["coins"], 2147483647);
}
