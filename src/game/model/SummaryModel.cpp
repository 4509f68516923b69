/*
 * Turns the points of the puzzle in play into stars, coins and a possible level-up, then passes
 * the results on. The old star total is read first, the new stars are recorded next, and only then
 * is the level compared, because the comparison needs both totals. Coins are credited once at the
 * end, after any level-up coins have joined the sum. A missing model part or puzzle ends the work
 * before anything changes.
 */
#include "game/model/SummaryModel.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "game/model/AnalyticsModel.h"
#include "game/model/LevelModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/LevelGroupData.h"
#include "game/model/data/PuzzleConfigData.h"
#include "engine/Logger.h"

void SummaryModel::reset() {
    levelUpLevel = 0;
    rewardStars = 0;
    rewardCoins = 0;
    bonusCoins = 0;
}

void SummaryModel::calculateSummery() {
    Model* root = Model::instance;
    if (!root || !root->level || !root->player || !root->levels) return;
    LevelModel& level = *root->level;
    PlayerModel& player = *root->player;
    const std::shared_ptr<LevelData> puzzle = level.current;
    if (!puzzle) {
        Logger::log("Puzzle completed with no puzzle in play; nothing reckoned");
        return;
    }
    const PuzzleConfigData* config = puzzle->get_config();

    previousPlayerStars = player.get_stars();
    const int64_t base = puzzle->get_rewardCoins();
    const int64_t unit = player.gameType == PlayerModel::GAME_TYPE_PAY_FOR_GROUPS ? 5 : 1;
    starPayouts[0] = 0;
    // The payout is cut down to a whole multiple of the unit. With a base of 25, a unit of 5 gives
    // 10 and 15 here, while a unit of 1 gives 12 and 18.
    starPayouts[1] = int(int64_t(double(base) * 0.5 / double(unit)) * unit);
    starPayouts[2] = int(int64_t(double(base) * 0.75 / double(unit)) * unit);
    starPayouts[3] = int(base);

    int stars = 1;
    if (config && level.points >= config->maxPoints) stars = 3;
    else if (config && level.points >= config->get_midPoints()) stars = 2;
    rewardStars = stars;

    rewardCoins = std::max(0, starPayouts[size_t(stars)]);
    // Only the completion coins are dropped for extra groups and free puzzles; the bonus coins are
    // still paid through the total.
    if ((puzzle->group && puzzle->group->isExtra) || puzzle->isFree) rewardCoins = 0;
    int64_t total = int64_t(rewardCoins) + bonusCoins;

    puzzle->set_stars(stars);
    root->levels->increaseStars(stars);
    const int newLevel = player.getCurrentLevel();
    if (newLevel > player.getLevelForXP(previousPlayerStars)) levelUpLevel = newLevel;
    root->levels->s_update_puzzles_progress.dispatch();

    // A level without a table row is cleared to 0, so it neither pays coins nor stays recorded as
    // a level-up.
    if (levelUpLevel > 0) {
        if (const XPData* row = player.getLevel(levelUpLevel)) total += row->coins;
        else levelUpLevel = 0;
    }
    player.incrementCoins(total);

    if (root->analytics) {
        nlohmann::json properties = {
            {"puzzleImage", puzzle->puzzle},
            {"pieces", level.currnetPiecesAmount},
            {"puzzleId", puzzle->id},
            {"gainedStars", stars},
            {"gainedCoins", total},
            {"reward_completion", rewardCoins},
            {"reward_bonus", bonusCoins},
            {"reward_total", int64_t(rewardCoins) + bonusCoins},
        };
        root->analytics->event("puzzleComplete", properties);
    }
}
