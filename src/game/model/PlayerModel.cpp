/*
 * Keeps the player's coins, helper counts and experience table, and derives the level from the
 * earned stars. A coin change goes through the clamp in setBalance, then to the save model, and
 * last to the currency signal, so listeners see a stored balance. Using a helper passes its checks
 * first, then updates the running puzzle's flags and the counts before signalling. Levels are not
 * stored: they are worked out on request from the star total and the table's running thresholds.
 */
#include "game/model/PlayerModel.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include <pugixml.hpp>

#include "game/model/LevelModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/Model.h"
#include "game/model/PowerupTarget.h"
#include "game/model/SaveModel.h"
#include "game/model/ShopModel.h"
#include "engine/Logger.h"

namespace {

// Held as 64 bits so that sums compared with it are computed without 32-bit overflow.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

int clampInt(int64_t v) { return int(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), kMaxInt)); }

// A leading decimal integer of the text, as a saved balance is read back: "180" is 180, "12x" is
// 12, a text that does not begin with a number is 0.
int64_t leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Saturates at one above the 32-bit maximum, so a long run of digits cannot overflow and
        // the lowest negative value can still be represented. "99999999999" stops at 2147483648,
        // which setBalance then lowers to 2147483647.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), kMaxInt + 1);
    }
    return negative ? -value : value;
}

}  // namespace

PlayerModel::PlayerModel() {
    initDefaults();
    pugi::xml_node root = Model::experienceTable();
    if (!root) {
        Logger::log("Experience table \"xps\" is missing; every player stays at level 1");
        return;
    }
    loadXpTable(root);
}

PlayerModel::PlayerModel(const pugi::xml_node& xpsRoot) {
    initDefaults();
    loadXpTable(xpsRoot);
}

void PlayerModel::initDefaults() {
    if (!Model::connectToServer) {
        powerupInventory[PU_ID_MAGNET] = 50;
        powerupInventory[PU_ID_EDGES] = 10;
        powerupInventory[PU_ID_ROTATE] = 20;
    }
    powerupInventory[PU_ID_IMAGE] = 20000;
}

// Turns the per-row steps of the table into running thresholds: steps of 0, 10 and 15 become 0, 10
// and 25. Row order therefore matters, and nodes that are not elements, such as comments, are
// skipped.
void PlayerModel::loadXpTable(const pugi::xml_node& root) {
    xpconfig.clear();
    int64_t threshold = 0;
    for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        XPData data(row);
        threshold = std::clamp<int64_t>(threshold + data.min_xp, std::numeric_limits<int32_t>::min(), kMaxInt);
        data.min_xp = int(threshold);
        xpconfig.push_back(data);
    }
    xpconfigLen = int(xpconfig.size());
}

void PlayerModel::setBalance(int64_t value) { coins = int(std::clamp<int64_t>(value, 0, kMaxInt)); }

// A negative amount lowers the balance, stopping at 0, and is not counted in `coinsSpent`.
void PlayerModel::incrementCoins(int64_t amount) {
    setBalance(int64_t(coins) + amount);
    saveCoins();
    s_updateCurrencies.dispatch();
}

// Pays the whole amount or nothing: 100 coins can pay 100 and leave 0, but cannot pay 101. A
// negative amount is refused because subtracting it would add coins. Only a payment that went
// through is added to `coinsSpent`.
bool PlayerModel::decrementCoins(int64_t amount) {
    if (amount < 0) {
        Logger::log("decrementCoins refused a negative amount " + std::to_string(amount));
        return false;
    }
    if (int64_t(coins) - amount >= 0) {
        setBalance(int64_t(coins) - amount);
        saveCoins();
        coinsSpent = clampInt(int64_t(coinsSpent) + amount);
        s_updateCurrencies.dispatch();
        return true;
    }
    // Only the first refusal sets `noCoinsTakenToShop`; later ones leave it alone until
    // `reportOutOfCoins` is raised again. The shop popup is requested on every shortage.
    if (reportOutOfCoins) {
        reportOutOfCoins = false;
        noCoinsTakenToShop = true;
    }
    if (Model::instance && Model::instance->shop) Model::instance->shop->s_show_shop_popup.dispatch();
    return false;
}

void PlayerModel::updateCoins(int64_t total) {
    const int64_t clamped = std::clamp<int64_t>(total, 0, kMaxInt);
    if (clamped != total) {
        Logger::log("Coin total " + std::to_string(total) + " out of range; kept at " + std::to_string(clamped));
    }
    // An unchanged total writes nothing and raises no signal.
    if (clamped == coins) return;
    setBalance(clamped);
    saveCoins();
    s_updateCurrencies.dispatch();
}

void PlayerModel::saveCoins() {
    if (Model::instance && Model::instance->saves) Model::instance->saves->setItem("coins", std::to_string(coins));
}

void PlayerModel::restoreCoins() {
    if (!Model::instance || !Model::instance->saves) return;
    const std::string stored = Model::instance->saves->getItem("coins");
    // No saved entry keeps the present balance, whereas a saved text without a leading number sets
    // it to 0.
    if (stored.empty()) return;
    setBalance(leadingInteger(stored));
}

// The limit itself is not free mode; the balance must be above it.
bool PlayerModel::isFreeMode() const { return coins > FREE_MODE_COIN_AMOUNT; }

void PlayerModel::grantPowerup(int id, int amount) {
    int& count = powerupInventory[id];
    count = clampInt(int64_t(count) + amount);
    s_updatePowerups.dispatch();
}

// Both checks come before any change, so a refused helper costs nothing and raises no signal. In
// free mode the count is not tested, but the helper must still have something to act on.
void PlayerModel::activatePowerup(int id) {
    const bool free = isFreeMode();
    if (!free && powerupCount(id) <= 0) {
        Logger::log("Helper " + std::to_string(id) + " has no count left; not used");
        return;
    }
    if (!PowerupTarget::current().wouldAct(id)) {
        Logger::log("Helper " + std::to_string(id) + " has nothing to act on; not used");
        return;
    }
    if (Model::instance && Model::instance->level) {
        LevelModel& level = *Model::instance->level;
        if (id == PU_ID_IMAGE) level.powerupImageActivated = true;
        else if (id == PU_ID_ROTATE) level.powerupRotateActivated = true;
        else if (id == PU_ID_EDGES) level.powerupEdgesActivated = true;
    }
    if (!free) {
        // The count is known to be above 0 here, so the entry exists and cannot drop below 0.
        powerupInventory[id] -= 1;
        // Uses are counted downwards: two uses leave -2, which is why get_hasUsedPowerups tests
        // for a value other than 0. Uses in free mode are not recorded.
        usedPowerups[id] = clampInt(int64_t(usedCount(id)) - 1);
    }
    s_updatePowerups.dispatch();
    s_activatePowerup.dispatch(id);
}

// The image helper is left out here and in get_hasUsedPowerups, so using it does not count as
// having used a helper.
void PlayerModel::resetUsedPowerups() {
    usedPowerups[PU_ID_MAGNET] = 0;
    usedPowerups[PU_ID_EDGES] = 0;
    usedPowerups[PU_ID_ROTATE] = 0;
}

bool PlayerModel::get_hasUsedPowerups() const {
    return usedCount(PU_ID_MAGNET) != 0 || usedCount(PU_ID_EDGES) != 0 || usedCount(PU_ID_ROTATE) != 0;
}

// Looks the id up with find, so asking about an unknown helper answers 0 without adding an entry.
int PlayerModel::powerupCount(int id) const {
    auto it = powerupInventory.find(id);
    return it == powerupInventory.end() ? 0 : it->second;
}

int PlayerModel::usedCount(int id) const {
    auto it = usedPowerups.find(id);
    return it == usedPowerups.end() ? 0 : it->second;
}

// Adverts need the server flag, a returning player, and no coins ever purchased.
bool PlayerModel::hasAds() const {
    if (!Model::connectToServer) return false;
    if (newPlayer) return false;
    return coinsPurchased == 0;
}

int PlayerModel::get_stars() const {
    if (Model::instance && Model::instance->levels) return Model::instance->levels->get_stars();
    return 0;
}

// The last row whose threshold is reached wins, which relies on thresholds that do not fall from
// row to row. With thresholds 0, 10, 25 for ids 1, 2, 3, an xp of 12 gives level 2. An empty table
// gives 1.
int PlayerModel::getLevelForXP(int64_t xp) const {
    int level = 1;
    for (const XPData& row : xpconfig) {
        if (row.min_xp <= xp) level = row.id;
    }
    return level;
}

int PlayerModel::getCurrentLevel() const { return getLevelForXP(get_stars()); }

double PlayerModel::getLevelProgressForXP(int64_t xp) const {
    if (xpconfig.empty()) return 0.0;
    int64_t previous = 0;
    // Past the last row there is no next level: its threshold counts as 0, so the progress is 0 at
    // the last threshold and below 0 beyond it (the level bar then shows an empty bar).
    int64_t next = 0;
    for (const XPData& row : xpconfig) {
        if (row.min_xp > xp) {
            next = row.min_xp;
            break;
        }
        previous = row.min_xp;
    }
    const int64_t span = next - previous;
    // Avoids a division by zero when both ends are 0, as with a table whose only threshold is 0.
    if (span == 0) return 0.0;
    // With thresholds 0, 10, 25, an xp of 12 gives (12 - 10) / (25 - 10), about 0.13. An xp of 30
    // is past the last row and gives 5 / -25 = -0.2.
    return double(xp - previous) / double(span);
}

double PlayerModel::getCurrentLevelXPProgress() const { return getLevelProgressForXP(get_stars()); }

// The pointer refers into `xpconfig` and stays valid only until the table is loaded again. An
// unknown id gives null.
const XPData* PlayerModel::getLevel(int id) const {
    for (const XPData& row : xpconfig) {
        if (row.id == id) return &row;
    }
    return nullptr;
}
