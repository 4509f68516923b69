#pragma once
// The helper shop, "HELPERS": three packs of helpers bought with coins (magnet, edges filter,
// rotate-all) and, on a side panel, the tile of the catalogue's helper product 29 sold with the
// purchase source "Helper Shop". The registry builds it once; the root view shows it when the shop
// model asks, which nothing in this game does.
#include "engine/view/common/Popup.h"

#include <memory>
#include <vector>

namespace pf {
class Scale9Image;
}
class PowerupPack;
class ShopProductNew;

class PopupHelpersShop : public Popup {
public:
    static constexpr int PRODUCT = 29;

    PopupHelpersShop();
    ~PopupHelpersShop() override;

    std::vector<std::shared_ptr<PowerupPack>> packs;
    std::shared_ptr<pf::TextField> text;
    std::shared_ptr<pf::Scale9Image> bg;
    std::shared_ptr<ShopProductNew> product;
};
