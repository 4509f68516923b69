#pragma once
// The sale popup, "SALE!": one or two product tiles of the shop (shown with their percent badges)
// beside the mascot, over radial stars. The tiles sell with the purchase source "Mega Offer" and the
// popup stays open after a purchase; showing it marks the player's megaOfferShown. The lobby queues
// the one it holds, when it holds one; nothing in this game builds one.
#include "engine/view/common/Popup.h"

#include <memory>
#include <vector>

namespace pf {
class Image;
class ParticleSystem;
}  // namespace pf
struct ShopProductData;
class ShopProductNew;

class PopupSale : public Popup {
public:
    // second may be null: a one-product sale is 320 points wide, a two-product one 444.
    PopupSale(std::shared_ptr<ShopProductData> first, std::shared_ptr<ShopProductData> second = nullptr);
    ~PopupSale() override;
    void initPopup() override;
    void onClose() override;

    std::vector<std::shared_ptr<ShopProductNew>> tiles;
    std::shared_ptr<pf::ParticleSystem> ps;
    std::shared_ptr<pf::Image> pimbo;
    std::shared_ptr<pf::Image> gradient;
    std::shared_ptr<pf::Image> behind;
};
