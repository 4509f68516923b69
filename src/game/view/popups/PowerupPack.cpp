/*
 * Puts one purchasable helper pack on screen and runs its purchase from click to grant. The
 * constructor copies the pack's size and price out of the shop model, and these two numbers feed
 * both the button and the purchase. A click takes a local or a server route; both end in
 * animateBuy, which is where the helpers are credited. The player's powerup signal redraws the
 * count and can switch the pack to free mode for good. The player is held as a raw pointer that
 * the destructor still uses, so it must outlive the pack.
 */
#include "game/view/popups/PowerupPack.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/view/common/Particles.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/ShopModel.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/CoinCommand.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/puzzle/PUEdges.h"
#include "game/view/puzzle/PUMagent.h"
#include "game/view/puzzle/PURotate.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

#include <numbers>

namespace {

// Picks the button class by helper id and builds it 53 by 53. Any other id gives null, so the
// caller has to test the result before using it.
std::shared_ptr<ImageButton> helperPicture(int id) {
    switch (id) {
        case PlayerModel::PU_ID_MAGNET: return std::make_shared<PUMagent>(53, 53);
        case PlayerModel::PU_ID_EDGES: return std::make_shared<PUEdges>(53, 53);
        case PlayerModel::PU_ID_ROTATE: return std::make_shared<PURotate>(53, 53);
        default: return nullptr;
    }
}

}  // namespace

PowerupPack::PowerupPack(int id, bool addBG) : powerupId(id) {
    Model* model = Model::instance;
    player_ = model ? model->player.get() : nullptr;
    // Without a model, a shop or a matching entry, amount and priceInCoins keep their default of 0
    // and the pack is still built with those zeros on its button.
    if (model && model->shop) {
        const auto pack = model->shop->powerupPacks.find(id);
        if (pack != model->shop->powerupPacks.end()) {
            amount = pack->second.amount;
            priceInCoins = pack->second.priceInCoins;
        } else {
            Logger::log("[Error] The shop has no pack of helper " + std::to_string(id));
        }
    }
    if (addBG) {
        addChild(GameAssets::image("helper_shop_pack_bg"));
        bg = GameAssets::image("helper_shop_pack_bg");
        addChild(bg);
    }
    powerup = helperPicture(id);
    if (powerup) {
        powerup->setTouchable(false);
        // A click signal of its own that nothing hears: the picture never spends a helper.
        powerup->s_clickId.dispose();
        addChild(powerup);
    } else {
        Logger::log("[Error] No helper picture for helper " + std::to_string(id));
    }
    countText = view::text(50, 28, "0", "font_silver", 18);
    countText->alignPivot();
    countText->setPosition(81, 24);
    addChild(countText);
    puRotator = view::centredImage("timer_pu_rotator", 52, 52, 0.85);
    puRotator->setColor(0xFFEE99);
    puRotator->setBlendMode("add");
    // The glow stays invisible until animateBuy raises its alpha.
    puRotator->setAlpha(0);
    addChild(puRotator);
    buyBtn = std::make_shared<PowerupBuyButton>(55, 120);
    buyBtn->setScale(0.9);
    buyBtn->set_buyAmount(amount);
    buyBtn->set_price(priceInCoins);
    buyBtn->s_click->add(this, &PowerupPack::onBuyClick);
    addChild(buyBtn);
    // Subscribing and the first direct call come last because onUpdatePowerups dereferences
    // countText and buyBtn. The direct call replaces the placeholder "0" at once instead of
    // waiting for the next signal.
    if (player_) player_->s_updatePowerups.add(this, &PowerupPack::onUpdatePowerups);
    onUpdatePowerups();
}

// Drops the subscription, which holds a raw pointer to this pack; otherwise the next count change
// would call into a destroyed object.
PowerupPack::~PowerupPack() {
    if (player_) player_->s_updatePowerups.remove(this, &PowerupPack::onUpdatePowerups);
}

void PowerupPack::onUpdatePowerups() {
    if (!player_) return;
    // The freeMode flag makes the switch happen once: later signals skip this block and only
    // refresh the count. Nothing here sets the flag back.
    if (player_->isFreeMode() && !freeMode) {
        freeMode = true;
        if (buyBtn->s_click) buyBtn->s_click->dispose();
        buyBtn->buyAmountText->setText("ALL");
        buyBtn->coinsText->setText("FREE");
        buyBtn->coinsText->setX(26);
        buyBtn->icon->setVisible(false);
    }
    countText->setText(std::to_string(player_->powerupCount(powerupId)));
}

// Tries to buy the pack. Free mode, a missing model or a missing player makes the click do
// nothing.
void PowerupPack::onBuyClick() {
    Model* model = Model::instance;
    if (!model || !player_ || freeMode) return;
    if (!Model::connectToServer) {
        // The player model opens the coin shop itself when the coins do not cover the price.
        if (player_->decrementCoins(priceInCoins)) animateBuy();
        return;
    }
    // Only a price above the balance is turned away: at price 50, a balance of 50 sends the
    // request while 49 opens the coin shop.
    if (priceInCoins > player_->coins) {
        if (model->shop) model->shop->s_show_shop_popup.dispatch();
        return;
    }
    // The reply comes later, when the popup may be closed. A weak reference neither keeps the pack
    // alive nor leaves a dangling pointer, and the callback does nothing once the pack is gone.
    // shared_from_this needs the pack to be owned by a shared_ptr.
    std::weak_ptr<PowerupPack> weak = std::static_pointer_cast<PowerupPack>(shared_from_this());
    CoinCommand::send("buy_helpers", {{"id", powerupId}, {"price", priceInCoins}, {"amount", amount}},
                      [weak](int64_t coins) {
                          if (auto self = weak.lock()) self->callbackBuyHelpers(coins);
                      });
}

// The server's figure already has the price taken off, so nothing is decremented here, unlike on
// the offline route.
void PowerupPack::callbackBuyHelpers(int64_t coins) {
    if (player_) player_->updateCoins(coins);
    animateBuy();
}

// Does not check or take payment itself, so call it only after the coins were taken: each call
// grants another full pack.
void PowerupPack::animateBuy() {
    if (player_) player_->grantPowerup(powerupId, amount);
    if (powerup) Particles::popAtTarget("ps_pop", *powerup, 0, 0, 0.03);
    view::playSound("sfx_buyPowerup");

    pf::Juggler& clock = pf::Juggler::main();
    // A second purchase can arrive while the glow still runs. Removing its tweens and resetting
    // angle and alpha restarts the effect instead of letting two sets of tweens pull on one image.
    clock.removeTweens(puRotator);
    puRotator->setRotation(0);
    puRotator->setAlpha(0.2);
    pf::TweenOptions spin;
    spin.transition = "easeOut";
    // Four whole turns, written as one angle so the tween does not take the short way round.
    clock.tween(puRotator, 1.8, std::move(spin))
        ->animate("rotation", [](pf::Image& o) { return o.rotation(); },
                  [](pf::Image& o, double v) { o.setRotation(v); }, 8 * std::numbers::pi);
    // The glow rises to 0.8 by 0.6 s, and the delayed tween takes it to 0 by 1.2 s, so the last
    // 0.6 s of the 1.8 s spin is not seen.
    clock.tween(puRotator, 0.6)->fadeTo(0.8);
    pf::TweenOptions fadeOut;
    fadeOut.delay = 0.6;
    clock.tween(puRotator, 0.6, std::move(fadeOut))->fadeTo(0);

    // The pulse restarts from scale 1 for the same reason. It grows to 1.4 in 0.15 s, and the
    // shrink waits exactly that long so the two never overlap.
    clock.removeTweens(countText);
    countText->setScale(1);
    pf::TweenOptions grow;
    grow.transition = "easeOutSine";
    clock.tween(countText, 0.15, std::move(grow))->scaleTo(1.4);
    pf::TweenOptions shrink;
    shrink.transition = "easeInSine";
    shrink.delay = 0.15;
    clock.tween(countText, 0.15, std::move(shrink))->scaleTo(1);
}
