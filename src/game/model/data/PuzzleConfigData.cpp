/*
 * Derives the two-star threshold and the play cost from the stored configuration values.
 */
#include "game/model/data/PuzzleConfigData.h"

#include <cstdint>

#include "game/model/Model.h"
#include "game/model/PlayerModel.h"

int PuzzleConfigData::get_midPoints() const {
    // Added in 64 bits so the sum cannot overflow; 10 and 15 give 13, -10 and -15 give -12.
    const int64_t sum = int64_t(minPoints) + maxPoints;
    // Rounds up for both signs: floor((sum + 1) / 2).
    return int(sum >= 0 ? (sum + 1) / 2 : -((-sum) / 2));
}

int PuzzleConfigData::get_playCost() const {
    Model* root = model ? model : Model::instance;
    if (root && root->player && root->player->get_stars() < 24) return 0;
    return playCost_;
}

int PuzzleConfigData::set_playCost(int cost) {
    playCost_ = cost;
    return playCost_;
}
