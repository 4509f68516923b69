/*
 * Builds a group with its puzzles from one element and answers lookups and progress questions by
 * walking the puzzle list. Progress is counted afresh at each call, so it needs no update when a
 * puzzle's stars change.
 */
#include "game/model/data/LevelGroupData.h"

#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/LevelData.h"

LevelGroupData::LevelGroupData(const pugi::xml_node& element) : model(Model::instance) {
    static const XMLFieldTable fields = {
        XMLField::integer("id", &LevelGroupData::id),
        XMLField::integer("type", &LevelGroupData::type),
        XMLField::intSetter("unlockStars", &LevelGroupData::set_unlockStars),
        XMLField::text("trophy", &LevelGroupData::trophy),
        XMLField::text("name", &LevelGroupData::name),
        XMLField::integer("locked", &LevelGroupData::locked),
        XMLField::text("folder", &LevelGroupData::folder),
        XMLField::boolean("isExtra", &LevelGroupData::isExtra),
        XMLField::integer("bundleId", &LevelGroupData::bundleId),
        XMLField::list("level", &LevelGroupData::level),
    };
    fill(element, fields);
    // Each puzzle keeps a raw pointer to this object, so the group must stay at its address while
    // its puzzles are in use.
    for (auto& puzzle : level) puzzle->group = this;
    // The attribute spells a line break as a backslash and an n; each such pair becomes one real
    // newline.
    for (size_t at = name.find("\\n"); at != std::string::npos; at = name.find("\\n", at + 1)) name.replace(at, 2, "\n");
    if (!folder.empty()) folder += "/";
}

int LevelGroupData::get_completePuzzles() const {
    int complete = 0;
    for (const auto& puzzle : level) complete += puzzle->get_complete() ? 1 : 0;
    return complete;
}

bool LevelGroupData::get_canUnlockWithCoins() const {
    Model* root = model ? model : Model::instance;
    // Without a player the level counts as 1.
    const int current = root && root->player ? root->player->getCurrentLevel() : 1;
    return unlockStars_ <= current;
}

LevelData* LevelGroupData::getPreviousLevel(const LevelData* puzzle) const {
    // Starts at 1 because the first puzzle has none before it.
    for (size_t i = 1; i < level.size(); ++i) {
        if (level[i].get() == puzzle) return level[i - 1].get();
    }
    return nullptr;
}

LevelData* LevelGroupData::getLevel(int levelId) const {
    for (const auto& puzzle : level) {
        if (puzzle->id == levelId) return puzzle.get();
    }
    return nullptr;
}
