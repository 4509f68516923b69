#pragma once
// The shop catalogue (31 products priced in four currencies and three helper packs bought with
// coins), the currency prices are shown in, where the current shop visit came from, and the
// signals that open the shops and hand a completed purchase to the view that asked for it. Built
// by the model's start-up and reached as the model's `shop`; it owns the product records.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/model/data/PowerupPackData.h"
#include "game/model/data/ShopProductData.h"
#include "signals/Signal0.h"
#include "signals/Signal1.h"

class ShopModel {
public:
    ShopModel();

    std::vector<std::shared_ptr<ShopProductData>> products;
    std::vector<std::shared_ptr<ShopProductData>> bundles;
    std::unordered_map<int, std::shared_ptr<ShopProductData>> d_products;
    std::map<int, PowerupPackData> powerupPacks;
    std::string currency = "USD";
    std::string purchaseSource = "Lobby";
    std::shared_ptr<ShopProductData> productToPurchase;

    Signal0 s_show_shop_popup;
    Signal0 s_show_helpers_shop;
    // The answer of a completed purchase: {"coins": the new balance}.
    Signal1<nlohmann::json> s_purchase_complete;

    void initProducts(int gameType);
    // Adds one product; one with bundle ids goes to `bundles`, any other to `products`.
    void addProduct(const ShopProductData& product);
    void addPowerupPack(int id, int amount, int priceInCoins);
    // Completes a purchase at once: the store takes no payment in this game.
    void purchase(const std::shared_ptr<ShopProductData>& product);
    std::shared_ptr<ShopProductData> getProduct(int id) const;
};
