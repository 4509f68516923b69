/*
 * Builds the lobby's counter, level bar, buttons and start card, then steers them from the root
 * view's transition events. Arrival restarts the idle animations and resets the background, the
 * end of the arrival restores touch and refreshes the card, and departure blocks touch and stops
 * the animations. A single timer token leads from construction to the rating prompt. The model is
 * checked for null before use, so the view can be built without one.
 */
#include "game/view/lobby/Lobby.h"

#include "engine/utils/Tools.h"
#include "engine/view/BaseGame.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/ShopModel.h"
#include "engine/model/GameAssets.h"
#include "engine/model/UsersModel.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/PopupConfig.h"
#include "game/view/lobby/CurrencyCounter.h"
#include "game/view/lobby/FreeCoins.h"
#include "game/view/lobby/InviteFriendsButton.h"
#include "game/view/lobby/LogoPimbo.h"
#include "game/view/lobby/MorePuzzlesButton.h"
#include "game/view/popups/PopupSpecialOfferCoinsPowerups.h"
#include "game/view/popups/PopupSpecialOfferNewPlayer.h"
#include "game/view/popups/PopupWelcomeOffer.h"
#include "game/view/popups/Popups.h"
#include "game/view/common/LevelBar.h"
#include "game/view/common/ScreenBackground.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/runtime/RatePrompt.h"

#include <cmath>

Lobby* Lobby::instance = nullptr;
// The constructor reads these values, so they have to be set before the lobby is built; with the
// scale left at 0 the coin counter and level bar would have no size.
double Lobby::CURRENCIES_OFFSET = 0;
double Lobby::CURRENCIES_SCALE = 0;
double Lobby::POPUP_OFFSET_Y = 0;

Lobby::Lobby() {
    instance = this;
    model = Model::instance;

    pimbo = std::make_shared<LogoPimbo>();
    pimbo->setPosition(370, 55);
    pimbo->setHeight(std::trunc(pimbo->height()));
    logoText = GameAssets::image("logo");
    logoText->readjustSize(std::trunc(logoText->width()), std::trunc(logoText->height()));
    logoText->setPivotX(std::trunc(logoText->width() / 2));
    logoText->setPivotY(std::trunc(logoText->height() / 2));
    logoText->setScale(0.94);
    logoText->setPosition(535, 58);

    currencies = std::make_shared<pf::Sprite>();
    // With the pivot and the position both at mid-screen, scaling keeps the row centred.
    currencies->setPivotX(Tools::SCREEN_WIDTH / 2.0);
    currencies->setPosition(Tools::SCREEN_WIDTH / 2.0, CURRENCIES_OFFSET);
    currencies->setScale(CURRENCIES_SCALE);
    addChild(currencies);
    coinsCounter = std::make_shared<CurrencyCounter>("coins", "counter_coins", !Model::isKongregate);
    coinsCounter->setScale(1.33);
    coinsCounter->setPosition(271, 47);
    coinsCounter->s_click->add(this, &Lobby::onCoinCounterClick);
    currencies->addChild(coinsCounter);
    coinsCounter->updateCurrency();
    levelBar = std::make_shared<LevelBar>();
    levelBar->setScale(1.25);
    levelBar->setPosition(389, 11);
    currencies->addChild(levelBar);

    // Both invite buttons point their click signal at this one in the users model, so a tap on
    // either dispatches it directly. Without a users model they keep the signal they were built
    // with.
    Signal0* openInvite = model && model->users ? &model->users->s_out_openInvite : nullptr;
    freeCoins = std::make_shared<FreeCoins>(796, 85);
    freeCoins->setScale(0.9);
    freeCoins->hoverScaleAmount = 0.04;
    if (openInvite) freeCoins->s_click = openInvite;
    inviteFriends = std::make_shared<InviteFriendsButton>(799, 85);
    inviteFriends->setScale(0.9);
    inviteFriends->hoverScaleAmount = 0.04;
    if (openInvite) inviteFriends->s_click = openInvite;
    morePuzzles = std::make_shared<MorePuzzlesButton>(930, 70);
    morePuzzles->setScale(0.85);
    morePuzzles->hoverScaleAmount = 0.04;
    morePuzzles->s_click->add(this, &Lobby::onCoinCounterClick);
    oneTimeOffer = std::make_shared<ImageButton>(676, 79, GameAssets::texture("oneTimeOfferButton"));
    oneTimeOffer->setScale(0.9);
    oneTimeOffer->s_click->add(this, &Lobby::onOneTimeOfferClick);
    oneTimeOffer->setVisible(false);

    addEventListener(BaseGame::TRANSITION_OUT_START, [this](pf::Event&) { onLobbyOut(); });
    addEventListener(BaseGame::TRANSITION_IN_START, [this](pf::Event&) { onLobbyInStarted(); });
    addEventListener(BaseGame::TRANSITION_IN_COMPLETE, [this](pf::Event&) { onLobbyInComplete(); });
    if (model && model->player) model->player->s_updateInviteReward.add(this, &Lobby::onUpdateInviteReward);
    // The signal only tells of later changes, so the first choice between the two buttons is made
    // by hand.
    onUpdateInviteReward();
    if (model && model->player && model->player->showTutorial) {
        // During the tutorial the mascot is hidden and the logo text stands further left;
        // adjustLogoAfterTutorial brings both back, to full alpha and x 535.
        pimbo->setAlpha(0);
        logoText->setX(408);
    }

    // The token is nothing but a handle for timers: a tween of length 0 with a delay acts as a
    // one-shot timer, and the destructor can cancel it by the token.
    rateTimer_ = std::make_shared<pf::Token>();
    pf::TweenOptions later;
    later.delay = 1;
    later.onComplete = [this] { startPopups(); };
    pf::Juggler::main().tween(rateTimer_, 0, std::move(later));

    ScreenBackground& background = ScreenBackground::current();
    background.changeBGSize(696, 1040, 0, 0, 0);
    background.changeBGColor(0x1A100B, 0);
    // Gives the first showing the same set-up as a later return. The level bar and the three
    // animated buttons must exist by now, since the method uses them unchecked.
    onLobbyInStarted();

    brisko = std::make_shared<PopupBriskoStart>();
    brisko->setScale(PopupBriskoStart::POPUP_SCALE);
    // Shifts the card from the position it already has, by 4 across and by 20 plus the offset
    // down.
    brisko->setPosition(brisko->x() + 4, brisko->y() + 20 + POPUP_OFFSET_Y);
    addChild(brisko);
    refreshBrisko();
}

Lobby::~Lobby() {
    pf::Juggler& clock = pf::Juggler::main();
    // The timer's callback holds a bare this and would otherwise fire on a destroyed lobby.
    clock.removeTweens(rateTimer_);
    clock.removeTweens(pimbo);
    clock.removeTweens(logoText);
    // The model may be gone already when the root view is taken down.
    if (Model* m = Model::instance; m && m->player) {
        m->player->s_updateInviteReward.remove(this, &Lobby::onUpdateInviteReward);
    }
    // Cleared only when it still points here, so a lobby built in the meantime stays reachable.
    if (instance == this) instance = nullptr;
}

void Lobby::refreshBrisko() {
    if (brisko) brisko->initPopup();
}

void Lobby::onLobbyInStarted() {
    if (model && model->level && model->level->puzzleComplete) model->level->puzzleComplete = false;
    levelBar->update();
    // Stopping first matters because the free-coins button's start adds new pulse tweens without
    // removing old ones. This method runs from the constructor and again on arrival, and two pulse
    // chains would otherwise run on the same text.
    freeCoins->stopIdleAnimation();
    freeCoins->startIdleAnimation();
    inviteFriends->stopIdleAnimation();
    inviteFriends->startIdleAnimation();
    morePuzzles->startIdleAnimation();
    ScreenBackground& background = ScreenBackground::current();
    background.changeBGColor(0x1A100B, 0);
    background.scaleBackground(1);
    background.changeBGSize(696, 1040, 0, 0);
}

void Lobby::onLobbyInComplete() {
    // Touch was switched off by onLobbyOut and comes back only when the slide has ended. The
    // refresh also puts the start card back into its unplayed state.
    setTouchable(true);
    refreshBrisko();
}

void Lobby::onLobbyOut() {
    if (model && model->player) lastLevel = model->player->getCurrentLevel();
    setTouchable(false);
    morePuzzles->stopIdleAnimation();
    freeCoins->stopIdleAnimation();
    inviteFriends->stopIdleAnimation();
}

// Keeps exactly one of the two buttons visible, as they share almost the same spot. A reward of 0,
// or no player model, selects the plain invite button.
void Lobby::onUpdateInviteReward() {
    const bool reward = model && model->player && model->player->inviteFreeCoinsReward > 0;
    freeCoins->setVisible(reward);
    inviteFriends->setVisible(!reward);
}

void Lobby::onOneTimeOfferClick() {
    if (welcomeOfferAvailable && Popups::WELCOME_OFFER) {
        PopupManager::queue(Popups::WELCOME_OFFER, PopupConfig::POP_DROP_FROM_TOP, true, true, PopupConfig::EXIT_DROP_FROM_TOP);
    }
    // A sale popup rules out the two special offers below but not the welcome offer above: with
    // all of them set, the queue receives the welcome offer and then the sale.
    if (salePopup) {
        PopupManager::queue(salePopup, PopupConfig::POP_DROP_FROM_TOP, false, true, PopupConfig::EXIT_RISE_FROM_BOTTOM);
        return;
    }
    if (specialOfferNewPlayerAvailable && Popups::SPECIAL_OFFER_NEW) {
        PopupManager::queue(Popups::SPECIAL_OFFER_NEW, PopupConfig::POP_DROP_FROM_TOP, true, true, PopupConfig::EXIT_DROP_FROM_TOP);
    }
    if (specialOfferAvailable && Popups::SPECIAL_OFFER) {
        PopupManager::queue(Popups::SPECIAL_OFFER, PopupConfig::POP_DROP_FROM_TOP, true, true, PopupConfig::EXIT_DROP_FROM_TOP);
    }
}

void Lobby::adjustLogoAfterTutorial() {
    pf::Juggler& clock = pf::Juggler::main();
    pf::TweenOptions slide;
    slide.transition = "easeOut";
    clock.tween(logoText, 0.5, std::move(slide))->moveToX(535);
    pf::TweenOptions show;
    show.transition = "easeOut";
    clock.tween(pimbo, 0.5, std::move(show))->fadeTo(1);
}

// Shared by the coin counter and the more-puzzles button. The click count and the purchase source
// are written before the dispatch, so listeners to the signal already see them.
void Lobby::onCoinCounterClick() {
    if (!model || !model->player || !model->shop) return;
    model->player->shopClicks += 1;
    model->shop->purchaseSource = "Lobby";
    model->shop->s_show_shop_popup.dispatch();
}

void Lobby::startPopups() { onPopupQueueEmpty(); }

// Reuses the timer token for two more seconds, so when startPopups leads here the prompt comes
// about three seconds after construction.
void Lobby::onPopupQueueEmpty() {
    PopupManager::s_queueEmpty.remove(this, &Lobby::onPopupQueueEmpty);
    pf::TweenOptions later;
    later.delay = 2;
    later.onComplete = [this] { rate(); };
    pf::Juggler::main().tween(rateTimer_, 0, std::move(later));
}

void Lobby::rate() {
    if (!pf::RatePrompt::isSupported()) return;
    pf::RatePrompt& prompt = pf::RatePrompt::instance();
    prompt.create("", "Thank you!", "If you like playing, please take a moment to give us 5 stars", "Okey!", "Later",
                  "I don't like it", 5, 0, 0);
    if (Model::isAmazon) prompt.setUseAmazonStore(true);
    prompt.applicationLaunched();
}
