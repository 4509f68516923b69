// The reckoning of a completed puzzle: stars, completion coins, bonus coins and level-ups.
#include "AnalyticsDecode.h"
#include "ModelFixture.h"
#include "SignalWatcher.h"
#include "game/model/LevelModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/LevelGroupData.h"

using SummaryModelTest = ModelFixture;

TEST_F(SummaryModelTest, StarsCoinsBonusesAndLevelUps) {
    // Thresholds of the fixture table: 0, 8, 22, 40, 58; levels 2 to 5 pay 10, 10, 12, 12 coins.
    const struct {
        const char* what;
        int pieces, starsBefore, points, bonus;
        bool free;
        // credited is what the player receives in all: completion coins, bonus and the pay of a
        // level reached. With 6 stars, 130 points earn 2 more, which reaches the threshold of 8,
        // so 4 + 3 + 10 = 17 coins. A free puzzle drops only the completion coins: 20 + 3 stars
        // pass 22, giving 2 + 10 = 12.
        int stars, rewardCoins, levelUp, credited;
    } cases[] = {
        {"one star just below the middle", 54, 0, 126, 0, false, 1, 3, 0, 3},
        {"two stars from the middle", 54, 0, 127, 0, false, 2, 4, 0, 4},
        {"three stars at the cap", 54, 0, 158, 2, false, 3, 6, 0, 8},
        {"below the first mark still one star", 54, 0, 20, 0, false, 1, 3, 0, 3},
        {"a level reached pays its row", 54, 6, 130, 3, false, 2, 4, 2, 17},
        {"a free puzzle pays bonus and level only", 54, 20, 158, 2, true, 3, 0, 3, 12},
        {"the last row reached", 96, 57, 304, 0, false, 3, 10, 5, 22},
        {"past the last row no level-up", 96, 70, 238, 0, false, 2, 7, 0, 7},
        {"24 pieces, two stars", 24, 0, 90, 1, false, 2, 4, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model& m = start();
        // The earlier stars go straight into the save, which is where the player's total is read
        // from.
        m.saves->setItem("stars", std::to_string(c.starsBefore));
        auto puzzle = m.levels->briskoLevels[4];
        puzzle->availablePieces[0] = c.pieces;
        puzzle->isFree = c.free;
        m.level->loadBriskoPuzzle(puzzle);
        m.level->s_puzzle_ready.dispatch();
        // Points and bonus are written in directly instead of being played for, after the ready
        // signal and before the completion that reckons with them.
        m.level->points = c.points;
        m.level->summary.bonusCoins = c.bonus;
        const int coinsBefore = m.player->coins;

        m.level->s_puzzle_complete.dispatch();
        const SummaryModel& s = m.level->summary;
        EXPECT_EQ(s.rewardStars, c.stars);
        EXPECT_EQ(s.rewardCoins, c.rewardCoins);
        EXPECT_EQ(s.levelUpLevel, c.levelUp);
        EXPECT_EQ(s.previousPlayerStars, c.starsBefore);
        EXPECT_EQ(m.player->coins, coinsBefore + c.credited);
        EXPECT_EQ(m.player->get_stars(), c.starsBefore + c.stars);
        EXPECT_EQ(puzzle->get_stars(), c.stars);
        // Index 4 in the list is level 5, as levels are counted from 1.
        EXPECT_EQ(LevelsModel::lastLevelCompleted, 5);
    }
}

TEST_F(SummaryModelTest, TheCompletionIsReckonedBeforeAnyViewHearsIt) {
    Model& m = start();
    auto puzzle = m.levels->briskoLevels[0];
    m.level->loadBriskoPuzzle(puzzle);
    m.level->s_puzzle_ready.dispatch();
    m.level->points = 158;
    // -1 cannot be a result, so it would show that the slot never ran.
    int starsSeenByView = -1;
    // This slot is added after the model's own, as a view's would be, and must already find the
    // finished summary.
    auto slot = m.level->s_puzzle_complete.add([&] { starsSeenByView = m.level->summary.rewardStars; });
    m.level->s_puzzle_complete.dispatch();
    EXPECT_EQ(starsSeenByView, 3);
    // Without this the replay below would call the slot again.
    slot->dispose();

    // A replay adds its stars to the total again and overwrites the puzzle's own.
    m.level->s_puzzle_ready.dispatch();
    // 10 points still earn one star, so the total becomes 3 + 1 = 4 while the puzzle's own stars
    // fall from 3 to 1.
    m.level->points = 10;
    m.level->s_puzzle_complete.dispatch();
    EXPECT_EQ(puzzle->get_stars(), 1);
    EXPECT_EQ(m.player->get_stars(), 4);
    EXPECT_EQ(m.saves->getItem("stars"), "4");
}

TEST_F(SummaryModelTest, TheCompletionEventCarriesTheReckoning) {
    Model& m = start();
    m.saves->setItem("stars", "6");
    auto puzzle = m.levels->briskoLevels[16];
    m.level->loadBriskoPuzzle(puzzle);
    m.level->s_puzzle_ready.dispatch();
    m.level->currnetPiecesAmount = 54;
    m.level->points = 130;
    m.level->summary.bonusCoins = 3;
    // Starting and loading may have sent events of their own; clearing them leaves only what the
    // completion sends.
    sentUrls.clear();
    m.level->s_puzzle_complete.dispatch();

    ASSERT_EQ(sentUrls.size(), 1u);
    const nlohmann::json event = decodeTrackUrl(sentUrls[0]);
    ASSERT_TRUE(event.is_object());
    EXPECT_EQ(event["event"], "puzzleComplete");
    const nlohmann::json& p = event["properties"];
    EXPECT_EQ(p["puzzleImage"], "17");
    EXPECT_EQ(p["pieces"], 54);
    EXPECT_EQ(p["puzzleId"], 17);
    EXPECT_EQ(p["gainedStars"], 2);
    // gainedCoins includes the level reached at 6 + 2 = 8 stars, 4 + 3 + 10 = 17, whereas
    // reward_total below covers only completion and bonus, 4 + 3 = 7.
    EXPECT_EQ(p["gainedCoins"], 17);
    EXPECT_EQ(p["reward_completion"], 4);
    EXPECT_EQ(p["reward_bonus"], 3);
    EXPECT_EQ(p["reward_total"], 7);
}
