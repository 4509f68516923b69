/*
 * Fills one fixed set of display parts for each purchase by changing texts, textures and
 * visibility. set_product chooses among a bundle, an everything-free and a plain layout, and
 * set_value covers earned coins. Either is to be called apart from the showing, as initPopup
 * touches none of the contents and only starts the fireworks and a delayed sound. Since the parts
 * are reused, each layout must undo what another one hid.
 */
#include "game/view/popups/PopupPurchaseConfirm.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "engine/utils/Tools.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/ShopProductData.h"
#include "engine/view/common/Particles.h"
#include "game/view/common/ViewTools.h"
#include "game/view/common/PopupButton.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

PopupPurchaseConfirm::PopupPurchaseConfirm()
    : Popup({.title = "SUCCESS!", .width = 320, .height = 274, .backgroundTexture = "popupBG_bright",
             .scale9Grid = pf::Rectangle(43, 36, 4, 190)}) {
    btn_x->setPosition(308, 13);
    if (titleText) titleText->setFontSize(30);
    if (titleBG) {
        titleBG->setScaleX(0.8);
        titleBG->setScaleY(0.9);
    }
    popScaleAmount = 1.7;
    coinsBG = view::centredImage("success_coin_bg", 193, 79);
    addChild(coinsBG);
    coinIcon = view::centredImage("daily_coins", 80, 81, 0.8);
    addChild(coinIcon);
    // A dark copy 2 units lower, added first so that it lies behind coinText. Both must be given
    // the same string.
    coinTextShadow = view::text(90, 40, "", "font_bigNumbersSilver", 38, 0x000000, true);
    coinTextShadow->alignPivot();
    coinTextShadow->setPosition(188, 67);
    coinTextShadow->setAlpha(0.4);
    addChild(coinTextShadow);
    coinText = view::text(90, 40, "", "font_bigNumbersSilver", 38, 0xffffff, true);
    coinText->alignPivot();
    coinText->setPosition(188, 65);
    addChild(coinText);
    coinsLabel = view::centredImage("lobby_freeCoins_text", 194, 95);
    addChild(coinsLabel);
    helpersText = view::text(120, 46, "HELPERS!", "font_silver", 28);
    helpersText->alignPivot();
    helpersText->setPosition(195, 96);
    helpersText->setVisible(false);
    addChild(helpersText);
    text = view::text(258, 53, "", "font_flat", 20, 0x622626, true);
    text->alignPivot();
    text->setPosition(159, 155);
    addChild(text);
    // The run of spaces leaves room for the FREE! field laid over the second line.
    allFree = view::text(120, 80, "EVERYTHING\nIS           ", "font_silver", 22);
    allFree->setLeading(5);
    allFree->alignPivot();
    allFree->setPosition(194, 79);
    allFree->setVisible(false);
    addChild(allFree);
    free = view::text(120, 50, "FREE!", "font_colors", 36);
    free->alignPivot();
    free->setPosition(206, 92);
    free->setVisible(false);
    addChild(free);
    // The button is handed the popup's own s_close, so no click handler is added here.
    okBtn = std::make_shared<PopupButton>(156, 221, "Thanks!", 120, 60, 30, &s_close, PopupButton::GREEN);
    addChild(okBtn);
    addChild(btn_x);
    soundTimer_ = std::make_shared<pf::Token>();
}

PopupPurchaseConfirm::~PopupPurchaseConfirm() { pf::Juggler::main().removeTweens(soundTimer_); }

const std::shared_ptr<ShopProductData>& PopupPurchaseConfirm::set_product(const std::shared_ptr<ShopProductData>& p) {
    // Null leaves the last contents in place. The returned reference is the caller's own pointer,
    // so it is valid only as long as the argument.
    if (!p) return p;
    const bool withCoins = p->coins > 0;
    const int helpers = p->magnetPu + p->timePu + p->rotatePu;
    // Coins win over helpers: a product with 0 coins and 2 + 1 + 2 helpers shows "+5" and HELPERS.
    const std::string amount = "+" + (withCoins ? Tools::numberToK(p->coins) : std::to_string(helpers));
    const std::string kind = withCoins ? "COINS" : "HELPERS";
    coinText->setText(amount);
    coinTextShadow->setText(amount);
    // Hidden first, because an earlier everything-free purchase may have left them visible.
    allFree->setVisible(false);
    free->setVisible(false);
    // Also restores the amount fields that the everything-free layout hides.
    auto showAmount = [&] {
        coinText->setVisible(true);
        coinTextShadow->setVisible(true);
        view::retexture(*coinIcon, withCoins ? "daily_coins" : "helper_shop_icon");
        coinIcon->setScale(withCoins ? 0.8 : 1.1);
        coinsLabel->setVisible(withCoins);
        helpersText->setVisible(!withCoins);
    };
    // Tested first, so a product with puzzle sets gets this message however many coins it holds.
    if (p->hasBundleIds()) {
        const size_t n = p->bundleIds.size();
        std::string message = kind + " WERE ADDED TO YOUR\nACCOUNT + " + std::to_string(n) + " NEW PUZZLE " +
                              (n == 1 ? "SET" : "SETS");
        // Two sets and 5 helpers give "2 NEW PUZZLE SETS" and a third line "+ 5 HELPERS!"; without
        // helpers the second line just gets its "!".
        message += helpers == 0 ? "!" : "\n+ " + std::to_string(helpers) + " HELPERS!";
        text->setText(message);
        showAmount();
    } else if (p->coins > PlayerModel::FREE_MODE_COIN_AMOUNT) {
        // Only strictly more than FREE_MODE_COIN_AMOUNT gets here; exactly that amount is a plain
        // coin purchase.
        text->setText("ALL PUZZLES ARE NOW FREE\nWITH UNLIMITED HELPERS");
        coinText->setVisible(false);
        coinTextShadow->setVisible(false);
        coinsLabel->setVisible(false);
        helpersText->setVisible(false);
        allFree->setVisible(true);
        free->setVisible(true);
        view::retexture(*coinIcon, "daily_coins");
        coinIcon->setScale(0.8);
    } else {
        text->setText(kind + " WERE ADDED TO YOUR\nGAME ACCOUNT!");
        showAmount();
    }
    return p;
}

void PopupPurchaseConfirm::set_value(int amount) {
    coinText->setText("+" + Tools::numberToK(amount));
    coinTextShadow->setText("+" + Tools::numberToK(amount));
    text->setText("EARNED COINS WERE ADDED TO\nYOUR GAME ACCOUNT!");
}

void PopupPurchaseConfirm::initPopup() {
    Popup::initPopup();
    Particles::fireworks("ps_firework", 360, 640, 320, 274, 0.03, 3, 20);
    pf::TweenOptions options;
    options.delay = 0.5;
    options.onComplete = [] { view::playSound("sfx_coinCounter"); };
    // A quick second showing restarts the half second instead of playing the sound twice.
    pf::Juggler::main().removeTweens(soundTimer_);
    pf::Juggler::main().tween(soundTimer_, 0, std::move(options));
}
