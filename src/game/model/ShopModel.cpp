/*
 * Fills the shop catalogue from fixed tables and completes purchases by announcing the new coin
 * balance. initProducts turns each Row into a product record, and addProduct files it in one of
 * two lists and in the id map. purchase remembers the product in productToPurchase and dispatches
 * the total through s_purchase_complete. It does not change the player's balance itself, so a
 * listener has to apply the result.
 */
#include "game/model/ShopModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "engine/Logger.h"

namespace {

// The tables below fill this by position, so a field added, removed or moved here means changing
// each row in the same way. Neighbouring ints swapped by mistake would still compile.
struct Row {
    int id;
    const char* key;
    const char* icon;
    int coins;
    int usd, gbp, eur, cad;
    int extra;
    int offsetX, offsetY;
    int helpers;  // the same count of each of the helpers 1, 2 and 4
    std::vector<int> bundleIds;
    bool popular;
    bool percentOff;
    int unlockGroup;
};

ShopProductData productOf(const Row& r) {
    ShopProductData p;
    p.id = r.id;
    p.fbUrl = r.key;
    p.icon = r.icon;
    p.coins = r.coins;
    p.price = r.usd;
    p.priceGBP = r.gbp;
    p.priceEUR = r.eur;
    p.priceCAD = r.cad;
    p.extra = r.extra;
    p.iconOffsetX = r.offsetX;
    p.iconOffsetY = r.offsetY;
    // One count serves three helpers: product 9 with 60 gives 60 of each, 180 in all.
    p.magnetPu = p.timePu = p.rotatePu = r.helpers;
    p.bundleIds = r.bundleIds;
    p.isPopular = r.popular;
    p.showAsPercentOff = r.percentOff;
    p.unlockGroupId = r.unlockGroup;
    return p;
}

// The catalogue in the order it is added; the helper packs come after product 5.
const std::vector<Row>& firstRows() {
    // Static, so the rows are built on the first call and the returned reference stays valid.
    static const std::vector<Row> rows = {
        {1, "coins_400", "shop_icon_2", 400, 99, 99, 99, 99, 0, 0, 0, 0, {}, false, false, 0},
        {2, "coins_2200", "shop_icon_4", 2200, 499, 499, 499, 499, 10, 0, 0, 0, {}, false, false, 0},
        {3, "coins_2000", "shop_icon_3", 2000, 999, 799, 799, 799, 25, -3, 0, 0, {}, true, false, 0},
        {4, "coins_5000", "shop_icon_4", 5000, 1999, 1499, 1599, 1499, 56, 0, 0, 0, {}, false, false, 0},
        {5, "coins_11000", "shop_icon_4", 11000, 3999, 2499, 2499, 2499, 70, 0, 0, 0, {}, false, false, 0},
    };
    return rows;
}

// The order of the rows, not the id, decides the order in the shop lists, so 29 comes after 31.
// Keys can repeat, as with products 8 and 16, so only the id identifies a record.
const std::vector<Row>& laterRows() {
    static const std::vector<Row> rows = {
        {6, "so_3000", "shop_icon_2", 3000, 1299, 999, 999, 999, 0, 0, 4, 50, {}, false, false, 0},
        {7, "freeMode_2", "shop_icon_2", 30000, 3999, 3999, 3999, 3999, 0, 0, 4, 0, {}, false, true, 20},
        {8, "bundle_7days", "shop_icon_2", 300, 99, 99, 99, 99, 0, 0, 4, 0, {}, false, false, 0},
        {9, "coinsHelpers_1", "helper_shop_icon", 0, 199, 199, 199, 199, 0, 0, 0, 60, {}, false, false, 0},
        {10, "coins100_2", "removeAdsIcon", 100, 99, 99, 99, 99, 0, 0, -6, 0, {}, false, false, 0},
        {11, "coins600_2", "shop_icon_3", 600, 99, 99, 99, 99, 75, 0, 0, 0, {}, false, true, 0},
        {12, "coins2600_2", "shop_icon_4", 2600, 499, 499, 499, 499, 70, 0, 0, 0, {}, false, true, 0},
        {13, "goldBundle", "shop_icon_4", 600, 1999, 1999, 1999, 1999, 70, 0, 0, 20, {}, false, true, 20},
        {14, "goldBundle2", "shop_icon_4", 600, 999, 999, 999, 999, 70, 0, 0, 20, {}, false, true, 20},
        {15, "goldBundle3", "shop_icon_4", 600, 499, 499, 499, 499, 70, 0, 0, 20, {}, false, true, 20},
        {16, "bundle_7days", "shop_icon_2", 300, 99, 99, 99, 99, 0, 0, 4, 0, {}, false, false, 0},
        {17, "bundle_7days_2", "shop_icon_2", 400, 199, 199, 199, 199, 0, 0, 4, 0, {}, false, false, 0},
        {18, "bundle_7days_3", "shop_icon_2", 600, 299, 299, 299, 299, 0, 0, 4, 0, {}, false, false, 0},
        {19, "bundle_7days_4", "shop_icon_2", 2000, 399, 399, 399, 399, 0, 0, 4, 0, {}, false, false, 0},
        {20, "bundle_7days_5", "shop_icon_2", 2000, 499, 499, 499, 499, 0, 0, 4, 0, {}, false, false, 0},
        {21, "welcomeBundle_1_Silver", "shop_icon_4", 400, 99, 99, 99, 99, 70, 0, 0, 10, {6000}, false, true, 0},
        {22, "welcomeBundle_1_Gold", "shop_icon_4", 1200, 499, 499, 499, 499, 70, 0, 0, 20, {6000, 6010}, false, true, 0},
        {23, "welcomeBundle_2_Silver", "shop_icon_4", 600, 199, 199, 199, 199, 70, 0, 0, 20, {6000}, false, true, 0},
        {24, "welcomeBundle_2_Gold", "shop_icon_4", 1800, 599, 599, 599, 599, 70, 0, 0, 30, {6000, 6010}, false, true, 0},
        {25, "welcomeBundle_3_Silver", "shop_icon_4", 800, 299, 299, 299, 299, 70, 0, 0, 30, {6000}, false, true, 0},
        {26, "welcomeBundle_3_Gold", "shop_icon_4", 3000, 999, 999, 999, 999, 70, 0, 0, 40, {6000, 6010}, false, true, 0},
        {27, "welcomeBundle_4_Silver", "shop_icon_4", 1000, 199, 199, 199, 199, 70, 0, 0, 30, {6000}, false, true, 0},
        {28, "welcomeBundle_4_Gold", "shop_icon_4", 3000, 599, 599, 599, 599, 70, 0, 0, 40, {6000, 6010}, false, true, 0},
        {30, "welcomeBundle_5_Silver", "shop_icon_4", 800, 99, 99, 99, 99, 70, 0, 0, 20, {6000}, false, true, 0},
        {31, "welcomeBundle_5_Gold", "shop_icon_4", 2400, 299, 299, 299, 299, 70, 0, 0, 30, {6000, 6010}, false, true, 0},
        {29, "helpers_2", "helper_shop_icon", 0, 499, 499, 499, 499, 0, 0, 0, 100, {}, false, false, 0},
    };
    return rows;
}

}  // namespace

ShopModel::ShopModel() = default;

// Meant to run once: a second call would append the products to the lists again, while the id map
// and the helper packs would merely be overwritten.
void ShopModel::initProducts(int /*gameType*/) {
    for (const Row& row : firstRows()) addProduct(productOf(row));
    // Each pack costs 20 coins, for 6 magnets or 4 of the other two kinds. PU_ID_IMAGE has no
    // pack.
    addPowerupPack(PlayerModel::PU_ID_MAGNET, 6, 20);
    addPowerupPack(PlayerModel::PU_ID_EDGES, 4, 20);
    addPowerupPack(PlayerModel::PU_ID_ROTATE, 4, 20);
    for (const Row& row : laterRows()) addProduct(productOf(row));
}

void ShopModel::addProduct(const ShopProductData& product) {
    // The list and the id map share this one record, so a change made through either is seen
    // through both. The caller's product is copied and stays independent.
    auto record = std::make_shared<ShopProductData>(product);
    if (record->hasBundleIds()) bundles.push_back(record);
    else products.push_back(record);
    // A repeated id replaces the map entry, but the earlier record stays in its list.
    d_products[record->id] = record;
}

void ShopModel::addPowerupPack(int id, int amount, int priceInCoins) { powerupPacks[id] = PowerupPackData{amount, priceInCoins}; }

void ShopModel::purchase(const std::shared_ptr<ShopProductData>& product) {
    if (!product) {
        Logger::log("Purchase without a product; nothing bought");
        return;
    }
    // Set before the dispatch, so that a listener can read the product's helpers and bundle ids
    // from here; the message carries only coins. It stays set after the purchase.
    productToPurchase = product;
    const int64_t balance = Model::instance && Model::instance->player ? Model::instance->player->coins : 0;
    // The sum is made in 64 bits and then limited to the 32-bit range, so a large balance stops at
    // the maximum instead of wrapping. A balance of 200 plus product 2 gives 200 + 2200 = 2400;
    // without a player the balance counts as 0.
    const int64_t total = std::clamp<int64_t>(balance + product->coins, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max());
    s_purchase_complete.dispatch(nlohmann::json{{"coins", total}});
}

// An unknown id answers null, which purchase accepts: it logs a line and buys nothing.
std::shared_ptr<ShopProductData> ShopModel::getProduct(int id) const {
    auto it = d_products.find(id);
    return it == d_products.end() ? nullptr : it->second;
}
