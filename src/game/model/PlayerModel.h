#pragma once
// What the game knows about the player: the coin balance (kept in the "coins" setting), the helper
// inventory and the helpers used in the current puzzle, the experience levels of the table "xps",
// whether adverts are shown, and counters and flags that views set during a run. Built by the
// model's start-up and reached as the model's `player`; coins and helpers change only through its
// operations.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/model/data/XPData.h"
#include "signals/Signal0.h"
#include "signals/Signal1.h"

namespace pugi {
class xml_node;
}

class PlayerModel {
public:
    static constexpr int STARTING_COINS = 200;
    static constexpr int FREE_MODE_COIN_AMOUNT = 20000000;
    static constexpr int NO_ADS_COINS = 800;
    static constexpr int PU_ID_MAGNET = 1;
    static constexpr int PU_ID_EDGES = 2;
    static constexpr int PU_ID_IMAGE = 3;
    static constexpr int PU_ID_ROTATE = 4;
    static constexpr int GAME_TYPE_PAY_FOR_GROUPS = 1;
    static constexpr int GAME_TYPE_PAY_PER_PUZZLE_GROUPS_LOCKED = 2;
    static constexpr int GAME_TYPE_PAY_PER_PUZZLE_GROUPS_UNLOCKED = 3;

    // Builds the player with its defaults and reads the experience table "xps" from the shared
    // asset manager (a missing table leaves one level and a log line).
    PlayerModel();
    // Builds the player from the given table root instead (tests, tools).
    explicit PlayerModel(const pugi::xml_node& xpsRoot);

    int coins = STARTING_COINS;
    int coinsSpent = 0;
    bool reportOutOfCoins = true;
    bool noCoinsTakenToShop = false;
    bool newPlayer = false;
    int gameType = GAME_TYPE_PAY_PER_PUZZLE_GROUPS_LOCKED;

    // Helper id to helpers owned, and to helpers used in the current puzzle (counted negatively).
    std::map<int, int> powerupInventory;
    std::map<int, int> usedPowerups;

    std::vector<XPData> xpconfig;
    int xpconfigLen = 0;

    Signal0 s_updateCurrencies;
    Signal0 s_updatePowerups;
    Signal1<int> s_activatePowerup;
    Signal0 s_updateInviteReward;

    // Counters and flags that views set; none is saved.
    int puzzlesPlayed = 0;
    int puzzlesComplete = 0;
    int lastLevelPlayed = 0;
    int lastLevelCompletedInSession = 0;
    int abortedPuzzles = 0;
    int shopClicks = 0;
    bool purchasePuzzleWithCoins = false;
    bool firstTimeBuyer = true;
    int64_t ltv = 0;
    int64_t coinsPurchased = 0;
    bool megaOfferShown = false;
    bool fullScreen = false;
    std::string lastTutorial;
    bool showTutorial = false;
    int inviteFreeCoinsReward = 100;
    std::string name = "Player";
    int pendingDailyCoins = 0;
    int64_t joinDateMS = 0;
    int daysSinceJoin = 0;
    int welcomeOfferFromHours = 0;
    int welcomeOfferToHours = 0;

    // Coins.
    void incrementCoins(int64_t amount);
    // Takes the amount when the balance covers it; otherwise opens the coin shop and answers false.
    bool decrementCoins(int64_t amount);
    void updateCoins(int64_t total);
    void saveCoins();
    void restoreCoins();
    bool isFreeMode() const;

    // Helpers.
    void grantPowerup(int id, int amount);
    // Spends one helper of the id; one with no count left, or one that the board says would act on
    // nothing, is not used (a log line says so).
    void activatePowerup(int id);
    void resetUsedPowerups();
    bool get_hasUsedPowerups() const;
    int powerupCount(int id) const;
    int usedCount(int id) const;

    bool hasAds() const;

    // Experience levels; the experience is the total of stars earned.
    int get_stars() const;
    int getLevelForXP(int64_t xp) const;
    int getCurrentLevel() const;
    // Progress through the level of xp, from 0 up to 1; past the last row of the table the next
    // threshold counts as 0, so it is 0 at the last threshold and negative beyond.
    double getLevelProgressForXP(int64_t xp) const;
    double getCurrentLevelXPProgress() const;
    const XPData* getLevel(int id) const;

    // Replaces the experience table with the rows of the given root element.
    void loadXpTable(const pugi::xml_node& root);

private:
    void initDefaults();
    void setBalance(int64_t value);
};
