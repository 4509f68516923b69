/*
 * Fills a puzzle from its catalogue element and answers questions about its rules. Most rule
 * values are not stored here: the getters look up the configuration of the current piece count at
 * each call, so they follow a change of the first available piece count. Each getter has its own
 * fallback for when no configuration is found.
 */
#include "game/model/data/LevelData.h"

#include "game/model/LevelsModel.h"
#include "game/model/Model.h"
#include "game/model/PuzzleConfigModel.h"
#include "game/model/data/PuzzleConfigData.h"

LevelData::LevelData(const pugi::xml_node& element) : model(Model::instance) {
    static const XMLFieldTable fields = {
        XMLField::integer("id", &LevelData::id),
        XMLField::text("puzzle", &LevelData::puzzle),
        XMLField::text("pieces", &LevelData::pieces),
        XMLField::intSetter("stars", &LevelData::set_stars),
        XMLField::intSetter("rewardCoins", &LevelData::set_rewardCoins),
        XMLField::real("rotateChance", &LevelData::rotateChance),
        XMLField::integer("big", &LevelData::big),
        XMLField::integer("tray", &LevelData::tray),
        XMLField::integer("coinBonusTime", &LevelData::coinBonusTime),
        XMLField::integer("timePowerupBonus", &LevelData::timePowerupBonus),
        XMLField::boolean("grantsXP", &LevelData::grantsXP),
        XMLField::boolean("isFree", &LevelData::isFree),
        XMLField::boolean("isDaily", &LevelData::isDaily),
        XMLField::boolean("isPostPuzzle", &LevelData::isPostPuzzle),
    };
    fill(element, fields);
    // Must follow the fill, which supplies the text of the piece count. The list always gets one
    // element here.
    availablePieces = {xmltext::toInt(pieces)};
    // Runs after the fill so that a big puzzle overrides its own attributes: it uses the tray and
    // has no turned pieces, whatever the element says.
    if (big == 1) {
        tray = 1;
        rotateChance = 0;
    }
}

const PuzzleConfigData* LevelData::get_config() const {
    // The pointer taken at construction may be null if the puzzle was built before the model, so
    // the current instance is tried as well.
    Model* root = model ? model : Model::instance;
    if (!root || !root->puzzleConfig) return nullptr;
    return root->puzzleConfig->find(get_piecesCount());
}

int LevelData::get_piecesCount() const { return availablePieces.empty() ? 0 : availablePieces[0]; }

double LevelData::get_time() const {
    const PuzzleConfigData* config = get_config();
    return config ? config->time : 20;
}

int LevelData::get_blindBonusCoins() const {
    const PuzzleConfigData* config = get_config();
    return config ? config->blindBonus : 20;
}

int LevelData::get_rewardCoins() const {
    // A positive amount set on the puzzle itself wins; 0 or less means that the configuration
    // decides.
    if (rewardCoins_ > 0) return rewardCoins_;
    const PuzzleConfigData* config = get_config();
    return config ? config->rewardCoins : 0;
}

void LevelData::set_rewardCoins(int coins) { rewardCoins_ = coins; }

// Without a configuration a puzzle has no coin bonuses: every range reads 0.
int LevelData::get_coinBonusAmountMin() const {
    const PuzzleConfigData* config = get_config();
    return config ? config->coinBonusAmountMin : 0;
}

int LevelData::get_coinBonusAmountMax() const {
    const PuzzleConfigData* config = get_config();
    return config ? config->coinBonusAmountMax : 0;
}

int LevelData::get_coinBonusValueMin() const {
    const PuzzleConfigData* config = get_config();
    return config ? config->coinBonusValueMin : 0;
}

int LevelData::get_coinBonusValueMax() const {
    const PuzzleConfigData* config = get_config();
    return config ? config->coinBonusValueMax : 0;
}

int LevelData::get_coinBonusMultiplier() const {
    const PuzzleConfigData* config = get_config();
    return config ? config->coinBonusMultiplier : 0;
}

void LevelData::set_stars(int stars) {
    // Only the first step up from 0 counts, so going from 1 to 3 stars leaves the last completed
    // puzzle as it was. The new value replaces the old even when it is lower.
    if (stars_ == 0 && stars > 0) LevelsModel::lastLevelCompleted = id;
    stars_ = stars;
}
