/*
 * Holds one shared popup per static slot and ties some of them to the code that needs them.
 * Constructing a Popups fills the slots, gives the rate prompt a dialog that fills and queues
 * RATE, and gives the ad manager callbacks for the wait overlay. The object itself keeps no state,
 * so the static functions work on the slots alone, and clear() undoes both the slots and the
 * hooks.
 */
#include "game/view/popups/Popups.h"

#include "engine/view/common/PopupConfig.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/AdMobManager.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/popups/Loading.h"
#include "game/view/popups/PopupAlert.h"
#include "game/view/popups/PopupConfirm.h"
#include "game/view/popups/PopupDailyCoins.h"
#include "game/view/popups/PopupHelpersShop.h"
#include "game/view/popups/PopupInvite.h"
#include "game/view/popups/PopupLeave.h"
#include "game/view/popups/PopupLevelUp.h"
#include "game/view/popups/PopupPause.h"
#include "game/view/popups/PopupPurchaseConfirm.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/PopupRate.h"
#include "game/view/popups/PopupShopNew.h"
#include "game/view/popups/PopupSpecialOfferCoinsPowerups.h"
#include "game/view/popups/PopupSpecialOfferNewPlayer.h"
#include "game/view/popups/PopupWelcomeOffer.h"
#include "platform/runtime/RatePrompt.h"

// The slots are null before the constructor runs and after clear(), so the functions below test a
// slot before using it.
std::shared_ptr<Loading> Popups::LOADING;
std::shared_ptr<PopupAlert> Popups::ALERT;
std::shared_ptr<PopupConfirm> Popups::CONFIRM;
std::shared_ptr<PopupLeave> Popups::LEAVE;
std::shared_ptr<PopupWelcomeOffer> Popups::WELCOME_OFFER;
std::shared_ptr<PopupShopNew> Popups::SHOP;
std::shared_ptr<PopupPuzzleComplete> Popups::PUZZLE_COMPLETE;
std::shared_ptr<PopupInvite> Popups::INVITE;
std::shared_ptr<PopupDailyCoins> Popups::DAILY_COINS;
std::shared_ptr<PopupPurchaseConfirm> Popups::PURCHASE_CONFIRM;
std::shared_ptr<PopupSpecialOfferCoinsPowerups> Popups::SPECIAL_OFFER;
std::shared_ptr<PopupSpecialOfferNewPlayer> Popups::SPECIAL_OFFER_NEW;
std::shared_ptr<PopupPause> Popups::PAUSE;
std::shared_ptr<PopupLevelUp> Popups::LEVEL_UP;
std::shared_ptr<PopupBriskoStart> Popups::BRISKO;
std::shared_ptr<PopupHelpersShop> Popups::HELPERS_SHOP;
std::shared_ptr<PopupRate> Popups::RATE;

// Constructing a second Popups would replace the popup in every slot.
Popups::Popups() {
    LOADING = std::make_shared<Loading>();
    ALERT = std::make_shared<PopupAlert>();
    CONFIRM = std::make_shared<PopupConfirm>();
    LEAVE = std::make_shared<PopupLeave>();
    WELCOME_OFFER = std::make_shared<PopupWelcomeOffer>();
    SHOP = std::make_shared<PopupShopNew>();
    PUZZLE_COMPLETE = std::make_shared<PopupPuzzleComplete>();
    INVITE = std::make_shared<PopupInvite>();
    DAILY_COINS = std::make_shared<PopupDailyCoins>();
    PURCHASE_CONFIRM = std::make_shared<PopupPurchaseConfirm>();
    SPECIAL_OFFER = std::make_shared<PopupSpecialOfferCoinsPowerups>();
    SPECIAL_OFFER_NEW = std::make_shared<PopupSpecialOfferNewPlayer>();
    PAUSE = std::make_shared<PopupPause>();
    LEVEL_UP = std::make_shared<PopupLevelUp>();
    BRISKO = std::make_shared<PopupBriskoStart>();
    HELPERS_SHOP = std::make_shared<PopupHelpersShop>();
    RATE = std::make_shared<PopupRate>();
    // The rate prompt asks with this dialog, which waits its turn behind a popup on show.
    pf::RatePrompt::instance().setDialog([](const pf::RatePrompt::Texts& texts, pf::RatePrompt::AnswerCallback answer) {
        // The slot is read when the prompt asks, not captured when the dialog is installed, so the
        // dialog does not keep the popup alive past clear().
        if (!RATE) return;
        // Texts and callback go in before queueing, so the dialog is complete whenever its turn
        // comes.
        RATE->ask(texts, std::move(answer));
        PopupManager::queue(RATE, PopupConfig::POP_DROP_FROM_TOP, true, true, PopupConfig::EXIT_SCALE);
    });
    // Wrapped in a lambda because a default argument is not part of a function's type; the overlay
    // comes up with darken false.
    AdMobManager::showLoading = [] { showLoading(); };
    AdMobManager::hideLoading = [] { hideLoading(); };
}

void Popups::showLoading(bool darken) {
    if (!LOADING) return;
    if (PopupManager::containsPopup(LOADING.get())) return;
    PopupManager::pop(LOADING, 0, darken);
}

void Popups::hideLoading() {
    if (LOADING) PopupManager::remove(LOADING, false, true);
}

void Popups::showAlert(const std::string& msg) {
    if (!ALERT) return;
    // Runs even while the box is up, so a second message goes to the box already there, and only
    // the pop is skipped.
    ALERT->init(msg);
    if (!PopupManager::containsPopup(ALERT.get())) {
        PopupManager::pop(ALERT, PopupConfig::POP_SCALE, true, true);
    }
}

std::shared_ptr<PopupDailyCoins> Popups::dailyCoins() {
    // Callers should come through here rather than read DAILY_COINS, which may still hold a
    // disposed popup. It also builds one when the slot is empty, as after clear().
    if (!DAILY_COINS || DAILY_COINS->disposed) DAILY_COINS = std::make_shared<PopupDailyCoins>();
    return DAILY_COINS;
}

void Popups::clear() {
    // Unhooked first, so the ad manager no longer reaches the overlay while the slots are emptied.
    // Each reset drops only the registry's own reference; a popup held elsewhere lives on.
    AdMobManager::showLoading = nullptr;
    AdMobManager::hideLoading = nullptr;
    LOADING.reset();
    ALERT.reset();
    CONFIRM.reset();
    LEAVE.reset();
    WELCOME_OFFER.reset();
    SHOP.reset();
    PUZZLE_COMPLETE.reset();
    INVITE.reset();
    DAILY_COINS.reset();
    PURCHASE_CONFIRM.reset();
    SPECIAL_OFFER.reset();
    SPECIAL_OFFER_NEW.reset();
    PAUSE.reset();
    LEVEL_UP.reset();
    BRISKO.reset();
    RATE.reset();
    // Until this line the installed dialog finds RATE null and returns at once.
    pf::RatePrompt::instance().setDialog(nullptr);
    HELPERS_SHOP.reset();
}
