/*
 * Sells one product for real money and credits the result. addButton builds the priced button,
 * whose click runs onBuy; that shows the wait overlay, listens to the shop's purchase signal and
 * starts the purchase. The answer arrives in onPurchaseComplete, which stops listening, updates
 * the player, opens the confirmation and finally fires this button's own signal. The pending_ flag
 * spans the time between the two and tells the destructor whether a listener is still attached.
 */
#include "game/view/popups/ShopProductBuyButton.h"

#include "engine/Logger.h"
#include "engine/utils/Tools.h"
#include "engine/view/common/PopupConfig.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/AdsApi.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/ShopModel.h"
#include "game/model/data/ShopProductData.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/PopupPurchaseConfirm.h"
#include "game/view/popups/Popups.h"
#include "platform/text/TextField.h"

ShopProductBuyButton::ShopProductBuyButton(std::shared_ptr<ShopProductData> product_) : product(std::move(product_)) {}

// The shop model can outlive this button, so a listener left by an unfinished purchase is removed
// here.
ShopProductBuyButton::~ShopProductBuyButton() {
    if (pending_ && Model::instance && Model::instance->shop) {
        Model::instance->shop->s_purchase_complete.remove(this, &ShopProductBuyButton::onPurchaseComplete);
    }
}

// EUR, GBP and CAD have prices of their own; every other currency code falls back to the product's
// base price.
int ShopProductBuyButton::priceFor(const ShopProductData& p, const std::string& currency) {
    if (currency == "EUR") return p.priceEUR;
    if (currency == "GBP") return p.priceGBP;
    if (currency == "CAD") return p.priceCAD;
    return p.price;
}

// Must run before buyBtn is used. The button goes into the given container, or into this sprite
// when there is none; without a product its label shows a price of 0.
void ShopProductBuyButton::addButton(double x, double y, int color, pf::DisplayObjectContainer* container) {
    const std::string currency = Model::instance && Model::instance->shop ? Model::instance->shop->currency : "USD";
    const int cents = product ? priceFor(*product, currency) : 0;
    const std::string label = Tools::formatCurrency(cents) + "\n" + currency;
    buyBtn = std::make_shared<PopupButton>(x, y, label, 100, 51, 29, nullptr, color);
    buyBtn->textField->setLeading(-10);
    buyBtn->clickSoundName = "sfx_button_click1";
    buyBtn->s_click->add(this, &ShopProductBuyButton::onBuy);
    (container ? container : this)->addChild(buyBtn);
}

void ShopProductBuyButton::onBuy() {
    Model* model = Model::instance;
    if (!model || !model->shop || !product) return;
    // A second click during a purchase would attach the listener again and start another purchase.
    if (pending_) return;
    Popups::showLoading(true);
    pending_ = true;
    // Listening starts before the purchase call, so an answer given during that call is not
    // missed.
    model->shop->s_purchase_complete.add(this, &ShopProductBuyButton::onPurchaseComplete);
    model->shop->purchase(product);
}

void ShopProductBuyButton::onPurchaseComplete(nlohmann::json answer) {
    Model* model = Model::instance;
    Popups::hideLoading();
    pending_ = false;
    if (!model || !model->shop || !model->player) return;
    // The signal belongs to the shop and is shared by its buy buttons. Staying subscribed would
    // make this button credit its own product when another one is bought.
    model->shop->s_purchase_complete.remove(this, &ShopProductBuyButton::onPurchaseComplete);
    PlayerModel& player = *model->player;
    // The event is sent before the player's fields change, so firstPurchase reports the state
    // before this purchase.
    if (model->analytics) {
        model->analytics->event("purchaseComplete",
                                {{"product_price", product->price},
                                 {"product_coins", product->coins},
                                 {"firstPurchase", player.firstTimeBuyer},
                                 {"currency", model->shop->currency},
                                 {"purchaseSource", productPurchaseSource.value_or(model->shop->purchaseSource)}});
    }
    // Ads are removed on the first purchase only, so this test has to come before the flag is
    // cleared.
    if (player.firstTimeBuyer && model->ads) model->ads->removeAds();
    player.firstTimeBuyer = false;
    // The running total adds the base price, whichever currency the label showed.
    player.ltv += product->price;
    player.coinsPurchased += product->coins;
    if (model->levels) {
        for (int id : product->bundleIds) model->levels->s_unlock_bundle_groups.dispatch(id);
    }
    // Helpers of the product are credited as the confirmation announces them.
    if (product->magnetPu > 0) player.grantPowerup(1, product->magnetPu);
    if (product->timePu > 0) player.grantPowerup(2, product->timePu);
    if (product->rotatePu > 0) player.grantPowerup(4, product->rotatePu);
    // Here 0 means that the answer brought no balance. An answer with 1500 sets the balance to
    // 1500; the product's own coins are not added on top.
    int64_t coins = 0;
    if (answer.is_object() && answer.contains("coins") && answer["coins"].is_number()) {
        coins = answer["coins"].get<int64_t>();
    } else {
        Logger::log("Purchase answer carries no coins; the balance stays");
    }
    if (coins != 0) player.updateCoins(coins);
    if (Popups::PURCHASE_CONFIRM) {
        // The popup gets its product before it is shown, so that it opens with this purchase.
        Popups::PURCHASE_CONFIRM->set_product(product);
        PopupManager::pop(Popups::PURCHASE_CONFIRM, PopupConfig::POP_SCALE, true, true, false, PopupConfig::EXIT_SCALE);
    }
    // Fired last, so listeners find the player already credited.
    s_purchaseComplete.dispatch();
}

// Does nothing until addButton has made the button.
void ShopProductBuyButton::startAnimation() {
    if (buyBtn) buyBtn->startAnimation();
}

void ShopProductBuyButton::stopAnimation() {
    if (buyBtn) buyBtn->stopAnimation();
}
