/*
 * Hands out the daily coins by a plain claim or, where adverts are supported, by a claim after a
 * watched advert. Both routes share the claimed flag, so one claim at a time is under way, and
 * both meet in sendClaim. Success sets the new balance and closes the popup; failure clears the
 * flag and unlocks closing. When the game does not connect to a server, a claim just closes the
 * popup.
 */
#include "game/view/popups/PopupDailyCoins.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/utils/Animator.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/Particles.h"
#include "game/model/AdMobManager.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/CoinCommand.h"
#include "game/view/popups/Popups.h"
#include "game/view/common/PowerupBuyButton.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Token.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"

namespace {

bool adsSupported() { return !AdMobManager::notSupported; }

}  // namespace

// The advert button at y 300 needs room, so the popup is 358 high with adverts and 320 without,
// and the claim button moves from 250 up to 236. The support test is repeated in the body because
// the base is built before the local variable exists.
PopupDailyCoins::PopupDailyCoins()
    : Popup({.disposable = true, .title = "WELCOME!", .width = 340, .height = adsSupported() ? 358 : 320,
             .backgroundTexture = "popupBG_bright", .scale9Grid = pf::Rectangle(43, 36, 4, 190)}) {
    popScaleAmount = 1.7;
    if (titleText) titleText->setFontSize(30);
    const bool ads = adsSupported();

    rays = view::centredImage("complete_rays", 211, 147, 0.9);
    rays->setColor(0xFFFFFF);
    rays->setAlpha(0.8);
    addChild(rays);
    pimbo = GameAssets::image("pimbo_shop");
    pimbo->setPosition(-28, 89);
    pimbo->setScale(0.7);
    addChild(pimbo);
    dailyCoins = view::centredImage("daily_coins", 213, 143);
    addChild(dailyCoins);

    claimBtn = std::make_shared<PowerupBuyButton>(216, ads ? 236 : 250);
    claimBtn->buyAmountText->setText("CLAIM");
    claimBtn->buyAmountText->setFontSize(18);
    claimBtn->coinsText->setFontSize(36);
    claimBtn->baseImg->setScaleX(1);
    claimBtn->baseImg->setX(claimBtn->baseImg->x() - 4);
    claimBtn->setScale(0.9);
    claimBtn->s_click->add(this, &PopupDailyCoins::onClaim);
    addChild(claimBtn);

    if (ads) {
        claimWithVideoAd = std::make_shared<ImageButton>(214, 300, GameAssets::texture("dailyVideoAdButton"));
        claimWithVideoAd->setScale(0.9);
        videoReward = view::text(64, 40, std::to_string(rewardAmount), "font_colors", 36);
        videoReward->alignPivot();
        videoReward->setPosition(103, 42);
        videoReward->setScale(1.1);
        claimWithVideoAd->addChild(videoReward);
        claimWithVideoAd->s_click->add(this, &PopupDailyCoins::onClaimWithRewardedVideo);
        addChild(claimWithVideoAd);
    }

    ps_stars = view::particleSystem("ps_starsSparkle");
    // The particle system may be null, so each use of it is tested.
    if (ps_stars) {
        ps_stars->setEmitterPosition(184, 147);
        ps_stars->setTouchable(false);
        addChild(ps_stars);
    }
    text = view::text(300, 100, "HI! HERE ARE\nYOUR DAILY COINS", "font_flat", 24, 0xAF1041);
    text->alignPivot();
    text->setPosition(popupCenterX, 55);
    addChild(text);
}

PopupDailyCoins::~PopupDailyCoins() {
    // The advert signal is static and outlives the popup, so a subscription left on it would call
    // a destroyed object.
    if (adSubscribed_) AdMobManager::s_adWatched.remove(this, &PopupDailyCoins::onAdWatched);
    // Cancels an advert claim that is still in its delay.
    if (claimTimer_) pf::Juggler::main().removeTweens(claimTimer_);
}

std::weak_ptr<PopupDailyCoins> PopupDailyCoins::weakSelf() {
    // Works only while a shared_ptr owns the popup, so it cannot be called from the constructor.
    return std::static_pointer_cast<PopupDailyCoins>(shared_from_this());
}

void PopupDailyCoins::initPopup() {
    Popup::initPopup();
    // The player has to choose a claim: closing stays locked, with the X hidden, until closeNow or
    // a failed claim unlocks it.
    set_allowClose(false);
    btn_x->setVisible(false);
    view::spin(rays, 2, 30);
    if (ps_stars) ps_stars->start(-1);
    const PlayerModel* player = Model::instance ? Model::instance->player.get() : nullptr;
    // Without a model or player the button shows 0.
    claimBtn->set_price(player ? player->pendingDailyCoins : 0);
    // Written again on opening, in case rewardAmount has changed since the constructor set the
    // label.
    if (videoReward) videoReward->setText(std::to_string(rewardAmount));
}

void PopupDailyCoins::onClaim() {
    // Further taps are ignored while a claim is out; only onClaimFailed clears the flag.
    if (claimed) return;
    claimed = true;
    if (Model::connectToServer) {
        sendClaim(false);
    } else {
        closeNow();
    }
}

void PopupDailyCoins::onClaimWithRewardedVideo() {
    // The flag keeps repeated taps to a single subscription, which stays until the popup closes or
    // is destroyed.
    if (!adSubscribed_) {
        AdMobManager::s_adWatched.add(this, &PopupDailyCoins::onAdWatched);
        adSubscribed_ = true;
    }
    AdMobManager::showAd();
}

void PopupDailyCoins::onAdWatched() {
    Logger::log("Ad watched give reward!");
    // Logged before the claimed test, so an advert that ends after a plain claim is still counted.
    if (Model::instance && Model::instance->analytics) {
        Model::instance->analytics->event("adWatched", {{"source", "Daily Double"}});
    }
    if (claimed) return;
    claimed = true;
    if (!Model::connectToServer) {
        closeNow();
        return;
    }
    // Covers the delay below, during which nothing has been sent yet.
    Popups::showLoading(false);
    claimTimer_ = std::make_shared<pf::Token>();
    pf::TweenOptions wait;
    auto weak = weakSelf();
    // The timer holds the popup weakly; if the popup has gone by the time it fires, no claim is
    // sent.
    wait.onComplete = [weak] {
        if (auto self = weak.lock()) self->sendClaim(true);
    };
    pf::Juggler::main().tween(claimTimer_, AD_CLAIM_DELAY, std::move(wait));
}

void PopupDailyCoins::sendClaim(bool withAdvert) {
    auto weak = weakSelf();
    nlohmann::json params = nlohmann::json::object();
    // Only an advert claim carries the reward amount; a plain claim sends an empty object.
    if (withAdvert) params["custom"] = rewardAmount;
    CoinCommand::send(
        "claim_daily", std::move(params),
        [weak](int64_t coins) {
            // The weak reference means a command in flight does not keep the popup alive, and its
            // answer is dropped once the popup is gone.
            if (auto self = weak.lock()) self->callbackClaimDaily(coins);
        },
        [weak] {
            if (auto self = weak.lock()) self->onClaimFailed();
        });
}

void PopupDailyCoins::callbackClaimDaily(int64_t coins) {
    Particles::popAtTarget("ps_popFaster", *dailyCoins, 0, 0, 0.05);
    Animator::scale(dailyCoins, 1.5, 0.6);
    // This is the player's new total from the reply, not an amount to add.
    if (Model::instance && Model::instance->player) Model::instance->player->updateCoins(coins);
    // Both buttons go dead while the popup leaves; the advert button exists only where adverts are
    // supported.
    claimBtn->setTouchable(false);
    if (claimWithVideoAd) claimWithVideoAd->setTouchable(false);
    closeNow();
}

void PopupDailyCoins::onClaimFailed() {
    // Lets the player try either button again, while the lines below also let them leave without
    // the coins.
    claimed = false;
    set_allowClose(true);
    btn_x->setVisible(true);
}

void PopupDailyCoins::closeNow() {
    // initPopup locked closing, so the lock has to come off before onClose.
    set_allowClose(true);
    onClose();
}

void PopupDailyCoins::onClose() {
    if (adSubscribed_) {
        AdMobManager::s_adWatched.remove(this, &PopupDailyCoins::onAdWatched);
        // Cleared so that the destructor does not remove the subscription a second time.
        adSubscribed_ = false;
    }
    Popup::onClose();
    // If closing is still locked the popup stays up, so its rays and stars must keep moving.
    if (!get_allowClose()) return;
    view::stopSpin(rays);
    if (ps_stars) ps_stars->stop(true);
}

void PopupDailyCoins::dispose() {
    // Set before the base runs, so that anything reached from Popup::dispose already sees it.
    disposed = true;
    Popup::dispose();
}
