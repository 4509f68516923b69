#include "game/view/popups/PopupWelcomeOffer.h"

#include "engine/model/ServerClock.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/TimerTextField.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/ShopProductData.h"
#include "game/view/common/ViewTools.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/ShopProductBuyButton.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace {

// One of the offer's numbers in "font_bigNumbers", white, centred at (x, y).
std::shared_ptr<pf::TextField> number(const std::string& text, double size, double w, const std::string& align,
                                      double x, double y) {
    auto field = view::text(w, 50, text, "font_bigNumbers", size, 0xffffff, true);
    if (!align.empty()) field->setHAlign(align);
    field->alignPivot();
    field->setPosition(x, y);
    return field;
}

// "25: 299 (800)": the product as "offerSeen" reports it.
std::string describe(const ShopProductData& p) {
    return std::to_string(p.id) + ": " + std::to_string(p.price) + " (" + std::to_string(p.coins) + ")";
}

}  // namespace

PopupWelcomeOffer::PopupWelcomeOffer() : Popup({.width = 300, .height = 300}) {
    removeBackground();
    silverProduct = ShopProductBuyButton::catalogueProduct(SILVER_PRODUCT);
    goldProduct = ShopProductBuyButton::catalogueProduct(GOLD_PRODUCT);

    bg = view::centredImage("welcomeOffer", 154, 54);
    addChild(bg);
    btn_x->setPosition(475, -9);
    addChild(btn_x);

    timer = std::make_shared<TimerTextField>(200, 40, "", "font_silver", 30, 0xffffff);
    timer->setTouchable(false);
    timer->alignPivot();
    timer->setPosition(239, -126);
    timer->showTimeDays = 10;
    addChild(timer);
    if (Model::connectToServer) {
        const PlayerModel* player = Model::instance ? Model::instance->player.get() : nullptr;
        const double joined = player ? double(player->joinDateMS) : 0;
        const double hours = player ? player->welcomeOfferToHours : 0;
        timer->start(joined == 0 ? ServerClock::currentServerTime + DAY_MS : joined + hours * 3600000);
    }

    silverCoins = number(std::to_string(silverProduct->coins), 48, 200, "left", -38, 66);
    silverHelpers = number(std::to_string(3 * silverProduct->magnetPu), 40, 80, "right", -151, 191);
    silverExtra = number("8", 46, 80, "", 89, 124);
    goldCoins = number(std::to_string(goldProduct->coins), 48, 200, "left", 295, 66);
    goldHelpers = number(std::to_string(3 * goldProduct->magnetPu), 40, 80, "right", 191, 191);
    goldExtra = number("16", 46, 80, "", 429, 131);
    for (const auto& n : {silverCoins, silverHelpers, silverExtra, goldCoins, goldHelpers, goldExtra}) addChild(n);

    const auto buyButton = [this](const std::shared_ptr<ShopProductData>& product, double x) {
        auto button = std::make_shared<ShopProductBuyButton>(product);
        button->productPurchaseSource = "Welcome Offer";
        button->addButton(x, 267, PopupButton::BUY, this);
        button->buyBtn->setScale(1.15);
        button->s_purchaseComplete.add(this, &PopupWelcomeOffer::removeOfferAndClose);
        return button;
    };
    silverBuyBtn = buyButton(silverProduct, -23);
    goldBuyBtn = buyButton(goldProduct, 325);

    if (silverProduct->coins >= PlayerModel::NO_ADS_COINS) {
        removeAdsBanner = view::centredImage("removeAdsBanner", -23, 38, 0.97);
        addChild(removeAdsBanner);
    }
}

PopupWelcomeOffer::~PopupWelcomeOffer() = default;

void PopupWelcomeOffer::initPopup() {
    Popup::initPopup();
    Model* model = Model::instance;
    if (!model || !model->analytics || !model->player) return;
    model->analytics->event("offerSeen", {{"silver", describe(*silverProduct)},
                                          {"gold", describe(*goldProduct)},
                                          {"fromHours", model->player->welcomeOfferFromHours},
                                          {"toHours", model->player->welcomeOfferToHours}});
}

void PopupWelcomeOffer::removeOfferAndClose() {
    s_offerTaken.dispatch();
    onClose();
}
