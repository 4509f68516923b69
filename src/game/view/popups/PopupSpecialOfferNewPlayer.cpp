/*
 * Adds the days left, the coin amount and the price button to the shared offer frame. The base
 * constructor has made buyBtn by then, and both the amount and the price button rely on it.
 */
#include "game/view/popups/PopupSpecialOfferNewPlayer.h"

#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/ShopProductData.h"
#include "game/view/common/PopupButton.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/ShopProductBuyButton.h"
#include "platform/text/TextField.h"

#include <algorithm>

// Two days after joining gives 6 - 2 = 4 and DAYS; five days gives 1 and DAY; nine days gives 0,
// which also reads DAY because the test is n <= 1.
std::string PopupSpecialOfferNewPlayer::daysLeftText(int daysSinceJoin) {
    // A player past the offer's last day sees 0 rather than a negative count.
    const int n = std::max(0, OFFER_DAYS - daysSinceJoin);
    return "#" + std::to_string(n) + "#\n" + (n <= 1 ? "DAY" : "DAYS") + "\nLEFT";
}

PopupSpecialOfferNewPlayer::PopupSpecialOfferNewPlayer() : PopupSpecialOffer("specialOffer_bg3", 20, PRODUCT) {
    // Without a model or a player, 0 days are assumed and the text shows the full 6.
    const PlayerModel* player = Model::instance ? Model::instance->player.get() : nullptr;
    daysLeft = std::make_shared<pf::TextField>(100, 100, daysLeftText(player ? player->daysSinceJoin : 0), "font_flat",
                                               22);
    daysLeft->setTouchable(false);
    daysLeft->setLeading(-8);
    daysLeft->setEnableColorSwitch(true);
    daysLeft->setSwitchColorValue(0x000000);
    daysLeft->setBigTextSize(28);
    daysLeft->alignPivot();
    daysLeft->setPosition(297, 18);
    addChild(daysLeft);

    amountText = view::text(200, 40, "+" + std::to_string(buyBtn->product->coins), "font_silver", 38);
    amountText->alignPivot();
    amountText->setPosition(148, 162);
    addChild(amountText);
    buyBtn->addButton(233, 238, PopupButton::YELLOW, this);
}
