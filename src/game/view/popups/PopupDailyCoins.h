#pragma once
// The daily-coins popup, "WELCOME!": the daily coins claimed through the game server with "claim_daily",
// either plainly or, after a watched rewarded advert, as the advert's 20 coins. It stays locked (no
// close button, closing refused) until a claim has been answered online or made offline, then closes
// and is disposed; a claim that fails tells the player, unlocks it and may be tried again. Only one
// claim is sent per popup, however often the advert button is pressed. The registry hands out a new
// one once this one was disposed; nothing in this game shows it.
#include "engine/view/common/Popup.h"

#include <cstdint>
#include <memory>

namespace pf {
class Image;
class ParticleSystem;
struct Token;
}  // namespace pf
class ImageButton;
class PowerupBuyButton;

class PopupDailyCoins : public Popup {
public:
    static constexpr int REWARD_AMOUNT = 20;
    // Seconds between the watched advert and its claim.
    static constexpr double AD_CLAIM_DELAY = 2;

    PopupDailyCoins();
    ~PopupDailyCoins() override;

    void initPopup() override;
    void onClose() override;
    void dispose() override;

    void onClaim();
    void onClaimWithRewardedVideo();
    void onAdWatched();
    // The valid reply of "claim_daily": the player's new balance.
    void callbackClaimDaily(int64_t coins);

    std::shared_ptr<pf::Image> rays;
    std::shared_ptr<pf::Image> pimbo;
    std::shared_ptr<pf::Image> dailyCoins;
    std::shared_ptr<PowerupBuyButton> claimBtn;
    std::shared_ptr<ImageButton> claimWithVideoAd;
    std::shared_ptr<pf::TextField> videoReward;
    std::shared_ptr<pf::ParticleSystem> ps_stars;
    std::shared_ptr<pf::TextField> text;
    int rewardAmount = REWARD_AMOUNT;
    bool claimed = false;
    // Set once the manager has disposed the popup after its first close.
    bool disposed = false;

private:
    void sendClaim(bool withAdvert);
    // The claim could not be made: nothing was credited; the player may try again or leave.
    void onClaimFailed();
    void closeNow();
    std::weak_ptr<PopupDailyCoins> weakSelf();

    bool adSubscribed_ = false;
    std::shared_ptr<pf::Token> claimTimer_;
};
