#pragma once
// One product of the shop catalogue: its coins, prices in four currencies, badge and tile
// details, the helpers and puzzle-set bundles it contains. Built once by the shop catalogue.
#include <string>
#include <vector>

struct ShopProductData {
    int id = 0;
    std::string icon;
    int coins = 0;
    // Prices in cents of each currency.
    int price = 0;
    int priceGBP = 0;
    int priceEUR = 0;
    int priceCAD = 0;
    // Percentage shown on the tile's badge when above 0.
    int extra = 0;
    bool showAsPercentOff = false;
    bool isPopular = false;
    int iconOffsetX = 0;
    int iconOffsetY = 0;
    // The product key.
    std::string fbUrl;
    // Puzzle-set bundles that the product unlocks; empty for a plain product.
    std::vector<int> bundleIds;
    bool hasBundleIds() const { return !bundleIds.empty(); }
    // Helpers of the ids 1, 2 and 4 contained in the product.
    int magnetPu = 0;
    int timePu = 0;
    int rotatePu = 0;
    int unlockGroupId = 0;
};
