#pragma once
// The special offer of coins and helpers: product 6 of the catalogue over its own picture, which shows
// what it holds, with the remove-ads banner. The registry builds it once; only the lobby's
// one-time-offer handler queues it.
#include "game/view/popups/PopupSpecialOffer.h"

class PopupSpecialOfferCoinsPowerups : public PopupSpecialOffer {
public:
    static constexpr int PRODUCT = 6;

    PopupSpecialOfferCoinsPowerups();

    std::shared_ptr<pf::Image> removeAdsBanner;
};
