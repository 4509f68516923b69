#pragma once
// One puzzle of the catalogue: its id, picture name, piece count to play, group and neighbours,
// the stars of its last completion in this run and the flags that shape its play. Filled from the
// attributes of a "Level" element; the catalogue owns every puzzle for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "engine/model/XMLParser.h"

class LevelGroupData;
class Model;
struct PuzzleConfigData;

class LevelData : public XMLParser {
public:
    static constexpr double ROTATION_CHANCE = 0.5;

    // Sets the defaults, copies the element's attributes over them, then derives the piece list
    // and the big-puzzle flags. A null element leaves the defaults.
    explicit LevelData(const pugi::xml_node& element);

    int id = 0;
    // The picture's name, also its texture name in the asset manager.
    std::string puzzle;
    std::string pieces;
    // Element 0 is the piece count to play.
    std::vector<int> availablePieces;
    LevelGroupData* group = nullptr;
    LevelData* previousLevel = nullptr;
    LevelData* nextLevel = nullptr;
    double rotateChance = ROTATION_CHANCE;
    int big = 0;
    int tray = 0;
    int coinBonusTime = 90;
    int timePowerupBonus = 120;
    bool grantsXP = true;
    bool isFree = false;
    bool isDaily = false;
    bool isPostPuzzle = false;
    Model* model = nullptr;

    // The configuration of the piece count to play, or nullptr.
    const PuzzleConfigData* get_config() const;
    int get_piecesCount() const;
    double get_time() const;
    int get_blindBonusCoins() const;
    int get_rewardCoins() const;
    void set_rewardCoins(int coins);
    int get_coinBonusAmountMin() const;
    int get_coinBonusAmountMax() const;
    int get_coinBonusValueMin() const;
    int get_coinBonusValueMax() const;
    int get_coinBonusMultiplier() const;
    bool get_rotate() const { return rotateChance > 0; }
    bool get_isTray() const { return tray == 1; }
    bool get_isBig() const { return big == 1; }
    bool get_complete() const { return stars_ > 0; }
    int get_stars() const { return stars_; }
    // Records this puzzle as the last one completed when its stars go from 0 to more.
    void set_stars(int stars);

private:
    int stars_ = 0;
    int rewardCoins_ = 0;
};
