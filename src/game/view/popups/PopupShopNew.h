#pragma once
// The coin shop: two coin packs of the catalogue, sparkles and "CLOSE". The registry builds it once;
// the root view shows it whenever the shop model asks.
#include "engine/view/common/Popup.h"

#include <memory>
#include <vector>

namespace pf {
class ParticleSystem;
}
class PopupButton;
class ShopProductNew;

class PopupShopNew : public Popup {
public:
    PopupShopNew();
    void initPopup() override;
    void onClose() override;

    std::vector<std::shared_ptr<ShopProductNew>> tiles;
    std::shared_ptr<pf::ParticleSystem> sparkles;
    std::shared_ptr<PopupButton> closeBtn;
};
