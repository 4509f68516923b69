#pragma once
// The puzzle catalogue: one group and the 194 built-in puzzles that the start card picks from, and
// the player's total of earned stars, kept in the "stars" setting. Built by the model's start-up
// and reached as the model's `levels`; it owns every group and puzzle for the whole run. The
// lists of unlockable groups and bundles stay empty, so their hooks act on nothing.
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/model/data/LevelData.h"
#include "game/model/data/LevelGroupData.h"
#include "signals/Signal0.h"
#include "signals/Signal1.h"

class LevelsModel {
public:
    static constexpr int MAX_PUZZLES = 194;
    // Id of the last puzzle whose stars went from 0 to more.
    static int lastLevelCompleted;

    LevelsModel();

    std::vector<std::shared_ptr<LevelData>> briskoLevels;
    std::vector<std::shared_ptr<LevelData>> levels;
    std::vector<LevelGroupData*> sagaGroups;
    std::unordered_map<int, LevelGroupData*> d_groups;
    std::vector<LevelGroupData*> bundledGroups;

    Signal1<int> s_unlock_bundle_groups;
    Signal1<int> s_unlock_group_id;
    Signal1<int> s_update_new_bundles;
    Signal0 s_update_puzzles_progress;

    // The group that the built-in puzzles belong to.
    LevelGroupData* briskoGroup() const { return group_.get(); }

    std::shared_ptr<LevelData> getRandomPuzzleFromGroup() const;
    int get_stars() const;
    void increaseStars(int amount);
    LevelData* getLevel(int levelId) const;
    LevelGroupData* getLevelGroup(int groupId) const;
    LevelGroupData* findLevelGroup(int levelId) const;
    LevelData* getPreviousLevel(const LevelData* puzzle) const;
    std::vector<int> getBundledGroups(const std::vector<int>* bundleIds) const;
    int getGroupArrayIndex(const std::vector<LevelGroupData*>* array) const;
    void onUnlockBundleGroups(int bundleId);
    void unlockNext(int starAmount);
    void unlockAllHack();
    void unlockAllGroupsHack();

private:
    std::unique_ptr<LevelGroupData> group_;
};
