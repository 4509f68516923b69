#pragma once
// The new player's special offer: product 19 of the catalogue over its own picture, with its coins and
// the days left of the offer (6 minus the days since the player joined, never below 0, fixed when the
// popup is built). The registry builds it once; only the lobby's one-time-offer handler queues it.
#include "game/view/popups/PopupSpecialOffer.h"

#include <string>

class PopupSpecialOfferNewPlayer : public PopupSpecialOffer {
public:
    static constexpr int PRODUCT = 19;
    static constexpr int OFFER_DAYS = 6;

    PopupSpecialOfferNewPlayer();

    // The days-left text for a player who joined daysSinceJoin days ago ("#6#\nDAYS\nLEFT").
    static std::string daysLeftText(int daysSinceJoin);

    std::shared_ptr<pf::TextField> daysLeft;
    std::shared_ptr<pf::TextField> amountText;
};
