#pragma once
// A second advert facade whose operations return at once and do nothing; callers (the login, the
// puzzle-complete popup, the shop's buy button, the daily-coins popup) rely on that. Built by the
// model's start-up and reached as the model's `ads`.
#include "signals/Signal0.h"

class AdsApi {
public:
    Signal0 s_adProblem;
    Signal0 s_showRemoveAds;

    void init() {}
    void showAds() {}
    void removeAds() {}
    void showAppElixir() {}
    void showSponsoredVideo() {}
    void showRewardedVideo() {}
    void onAppElixirComplete() {}
    void onAdProblem() {}
};
