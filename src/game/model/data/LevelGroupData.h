#pragma once
// A group of puzzles sharing a picture folder and an unlocking scheme. Filled from the attributes
// of a "group" element, whose "Level" children become its puzzles; the catalogue owns the group.
#include <memory>
#include <string>
#include <vector>

#include "engine/model/XMLParser.h"

class LevelData;
class Model;

class LevelGroupData : public XMLParser {
public:
    static constexpr int TYPE_PREVIOUS_LEVEL_UNLOCKS_NEXT = 1;
    static constexpr int TYPE_PACK_ALL_UNLOCKED = 2;

    // Copies the element's attributes over the defaults, turns each "Level" child into a puzzle of
    // `level`, links every puzzle to the group and appends "/" to a non-empty folder.
    explicit LevelGroupData(const pugi::xml_node& element);

    int id = 0;
    int type = 0;
    std::string trophy;
    std::string name;
    int locked = 1;
    std::string folder;
    std::vector<std::shared_ptr<LevelData>> level;
    bool isExtra = false;
    int bundleId = 0;
    std::vector<LevelGroupData*>* parentGroupArray = nullptr;
    LevelGroupData* previous = nullptr;
    LevelGroupData* next = nullptr;
    Model* model = nullptr;

    int get_unlockStars() const { return unlockStars_; }
    void set_unlockStars(int stars) { unlockStars_ = stars; }
    int get_totalPuzzles() const { return int(level.size()); }
    int get_completePuzzles() const;
    bool get_complete() const { return get_completePuzzles() == get_totalPuzzles(); }
    int get_previousGroupsStars() const { return previous ? previous->get_unlockStars() : 0; }
    bool get_canUnlockWithCoins() const;
    // The puzzle before the given one in `level`, or nullptr.
    LevelData* getPreviousLevel(const LevelData* puzzle) const;
    LevelData* getLevel(int levelId) const;

private:
    int unlockStars_ = 0;
};
