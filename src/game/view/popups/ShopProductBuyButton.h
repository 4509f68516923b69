#pragma once
// The buy button of one shop product: its price in the shop's currency, and the purchase: wait
// overlay, the shop model's answer, the bookkeeping, the coins and helpers credited and the
// purchase confirmation. The coin shop's tiles derive from it; it lives as long as its popup.
#include "platform/display/Sprite.h"
#include "signals/Signal0.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct ShopProductData;
class PopupButton;

class ShopProductBuyButton : public pf::Sprite {
public:
    explicit ShopProductBuyButton(std::shared_ptr<ShopProductData> product);
    ~ShopProductBuyButton() override;

    // The price in cents the label shows for the shop's currency.
    static int priceFor(const ShopProductData& product, const std::string& currency);
    // The catalogue's product of that id for a popup that sells it, or an empty product (no coins,
    // no price) with a log line when the catalogue has none, so the popup is still built.
    static std::shared_ptr<ShopProductData> catalogueProduct(int id);

    void addButton(double x, double y, int color = 2, pf::DisplayObjectContainer* container = nullptr);
    void onBuy();
    void onPurchaseComplete(nlohmann::json answer);
    void startAnimation();
    void stopAnimation();

    std::shared_ptr<ShopProductData> product;
    std::optional<std::string> productPurchaseSource;
    std::shared_ptr<PopupButton> buyBtn;
    Signal0 s_purchaseComplete;

private:
    bool pending_ = false;
};
