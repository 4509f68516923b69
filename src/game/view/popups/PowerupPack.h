#pragma once
// One pack of the helper shop: a helper's picture, the player's count of it, a glow and a buy button
// with the pack's size and coin price from the shop model. Online the pack sends "buy_helpers" and
// takes the new balance from a valid reply; offline it spends the coins itself; either way the helpers
// are granted only once the coins were taken, and the buy animation plays. Without enough coins the
// coin shop opens. In free mode its button reads "ALL" over "FREE" and buys nothing for the rest of the
// run. The helper's picture is a helper button that takes no touches and never spends a helper.
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>

namespace pf {
class Image;
class TextField;
}  // namespace pf
class ImageButton;
class PowerupBuyButton;
class PlayerModel;

class PowerupPack : public pf::Sprite {
public:
    // powerupId 1, 2 or 4; an id without a helper button (3) makes a pack without a picture.
    explicit PowerupPack(int powerupId, bool addBG = true);
    ~PowerupPack() override;

    // Shows the player's count and, in free mode, turns the button into the inert "ALL"/"FREE".
    void onUpdatePowerups();
    void onBuyClick();
    // The valid reply of "buy_helpers": the player's new balance.
    void callbackBuyHelpers(int64_t coins);
    // Grants the pack's helpers and plays the glow, the burst, the sound and the count's pulse.
    void animateBuy();

    int powerupId;
    int amount = 0;
    int priceInCoins = 0;
    std::shared_ptr<ImageButton> powerup;
    std::shared_ptr<pf::TextField> countText;
    std::shared_ptr<pf::Image> puRotator;
    std::shared_ptr<PowerupBuyButton> buyBtn;
    std::shared_ptr<pf::Image> bg;
    bool freeMode = false;

private:
    PlayerModel* player_ = nullptr;
};
