#pragma once
// One row of the experience table: the level, the stars at which it begins and what reaching it
// grants. The player builds the rows from the table "xps" at start-up and owns them.
#include <string>

#include "engine/model/XMLParser.h"

class XPData : public XMLParser {
public:
    XPData() = default;
    // Fills the row from an "XPConfig" element; `min_xp` then holds the row's own "min_xp", which
    // the player turns into the running threshold.
    explicit XPData(const pugi::xml_node& element);

    int id = 0;
    // Experience (total stars) at which the level begins: the sum of the rows' "min_xp" so far.
    int min_xp = 0;
    int coins = 0;
    // Helpers of each of the ids 1, 2 and 4 granted on reaching the level.
    int powerups = 0;
    int puzzleId = 0;
    std::string name;
};
