/*
 * Builds a chain of built-in puzzles at construction, draws random ones from it, and keeps the
 * star total as text in the save model. The chain goes into `briskoLevels` and the group's own
 * list. Lookups by id, unlocking and the search for a previous puzzle walk `levels` instead, which
 * the constructor leaves empty. Changes to puzzle or group progress are announced through signals
 * after the data is updated, so listeners read the new state.
 */
#include "game/model/LevelsModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <pugixml.hpp>

#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SaveModel.h"
#include "platform/support/Random.h"

int LevelsModel::lastLevelCompleted = 0;

LevelsModel::LevelsModel() {
    pugi::xml_document doc;
    pugi::xml_node groupNode = doc.append_child("group");
    groupNode.append_attribute("id") = "1";
    groupNode.append_attribute("type") = "1";
    groupNode.append_attribute("unlockStars") = "0";
    groupNode.append_attribute("trophy") = "beginner_1";
    groupNode.append_attribute("name") = "STARTER\nSET";
    groupNode.append_attribute("locked") = "0";
    groupNode.append_attribute("folder") = "basic";
    group_ = std::make_unique<LevelGroupData>(groupNode);

    LevelData* previous = nullptr;
    // Ids run from 1 to MAX_PUZZLES, so the puzzle with id n sits at index n - 1 of
    // `briskoLevels`. The neighbour links and the group link are raw pointers; they hold only as
    // long as this catalogue keeps the puzzles and the group.
    for (int i = 1; i < MAX_PUZZLES + 1; ++i) {
        pugi::xml_node node = doc.append_child("Level");
        node.append_attribute("id") = std::to_string(i).c_str();
        node.append_attribute("puzzle") = std::to_string(i).c_str();
        node.append_attribute("pieces") = "54";
        auto puzzle = std::make_shared<LevelData>(node);
        puzzle->previousLevel = previous;
        if (previous) previous->nextLevel = puzzle.get();
        puzzle->set_stars(0);
        puzzle->group = group_.get();
        group_->level.push_back(puzzle);
        briskoLevels.push_back(puzzle);
        previous = puzzle.get();
    }
    s_unlock_bundle_groups.add(this, &LevelsModel::onUnlockBundleGroups);
}

std::shared_ptr<LevelData> LevelsModel::getRandomPuzzleFromGroup() const {
    if (briskoLevels.empty()) return nullptr;
    // A uniform draw over the index range rounded to the nearest index, halves up.
    const double span = double(briskoLevels.size() - 1);
    // With 194 puzzles the span is 193, so a draw of 0.5 gives 96.5 + 0.5 = 97, the puzzle with id
    // 98. Rounding gives the first and last puzzle half the share of an inner one. The cap on the
    // next line keeps the index inside the list.
    const size_t index = size_t(std::floor(pf::Random::real() * span + 0.5));
    return briskoLevels[std::min(index, briskoLevels.size() - 1)];
}

// A missing save model or an unset entry counts as 0 stars, and a negative stored value is raised
// to 0.
int LevelsModel::get_stars() const {
    if (!Model::instance || !Model::instance->saves) return 0;
    const std::string stored = Model::instance->saves->getItem("stars");
    if (stored.empty()) return 0;
    return std::max(0, xmltext::toInt(stored));
}

void LevelsModel::increaseStars(int amount) {
    if (!Model::instance || !Model::instance->saves) return;
    // The sum is taken in 64 bits so that a large amount cannot overflow before the clamp. A
    // negative amount lowers the total, but not below 0.
    const int64_t total =
        std::clamp<int64_t>(int64_t(get_stars()) + amount, 0, std::numeric_limits<int32_t>::max());
    Model::instance->saves->setItem("stars", std::to_string(total));
    Model::instance->saves->save();
}

LevelData* LevelsModel::getLevel(int levelId) const {
    for (const auto& puzzle : levels) {
        if (puzzle->id == levelId) return puzzle.get();
    }
    return nullptr;
}

LevelGroupData* LevelsModel::getLevelGroup(int groupId) const {
    auto it = d_groups.find(groupId);
    return it == d_groups.end() ? nullptr : it->second;
}

LevelGroupData* LevelsModel::findLevelGroup(int levelId) const {
    for (LevelGroupData* group : sagaGroups) {
        if (group->getLevel(levelId)) return group;
    }
    return nullptr;
}

// Matches by address, not by id. The loop starts at 1 because the first puzzle has no predecessor;
// it gets null, as does a puzzle that is not in the list.
LevelData* LevelsModel::getPreviousLevel(const LevelData* puzzle) const {
    for (size_t i = 1; i < levels.size(); ++i) {
        if (levels[i].get() == puzzle) return levels[i - 1].get();
    }
    return nullptr;
}

// Ids come back in reverse list order: matching groups 4, 7, 9 give 9, 7, 4. A null list of
// bundles gives an empty result.
std::vector<int> LevelsModel::getBundledGroups(const std::vector<int>* bundleIds) const {
    std::vector<int> ids;
    if (!bundleIds) return ids;
    for (auto it = bundledGroups.rbegin(); it != bundledGroups.rend(); ++it) {
        if (std::find(bundleIds->begin(), bundleIds->end(), (*it)->bundleId) != bundleIds->end()) {
            ids.push_back((*it)->id);
        }
    }
    return ids;
}

int LevelsModel::getGroupArrayIndex(const std::vector<LevelGroupData*>* /*array*/) const { return 0; }

void LevelsModel::onUnlockBundleGroups(int bundleId) {
    int index = 0;
    // Walking backwards keeps the erase below from shifting entries still to be visited. It also
    // preserves order: for groups A, B of one bundle, B goes to the front of the parent list first
    // and A then goes before it, giving A, B.
    for (size_t i = bundledGroups.size(); i-- > 0;) {
        LevelGroupData* group = bundledGroups[i];
        if (group->bundleId != bundleId) continue;
        index = getGroupArrayIndex(group->parentGroupArray);
        if (group->parentGroupArray) group->parentGroupArray->insert(group->parentGroupArray->begin(), group);
        bundledGroups.erase(bundledGroups.begin() + std::ptrdiff_t(i));
    }
    s_update_new_bundles.dispatch(index);
}

// Gives the stars to the first puzzle in list order that has none, then stops. Both signals go out
// even when no puzzle was left to change.
void LevelsModel::unlockNext(int starAmount) {
    for (const auto& puzzle : levels) {
        if (puzzle->get_stars() == 0) {
            puzzle->set_stars(starAmount);
            break;
        }
    }
    s_update_puzzles_progress.dispatch();
    if (Model::instance && Model::instance->player) Model::instance->player->s_updateCurrencies.dispatch();
}

void LevelsModel::unlockAllHack() {
    for (const auto& puzzle : levels) puzzle->set_stars(3);
    s_update_puzzles_progress.dispatch();
}

void LevelsModel::unlockAllGroupsHack() {
    for (LevelGroupData* group : sagaGroups) group->locked = 0;
    s_update_puzzles_progress.dispatch();
}
