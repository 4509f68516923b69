#pragma once
// The registry of the game's popups: every popup is built once, in a fixed order, when the root
// view lays the layer over the screens, and reached through these slots for the rest of the run.
// It also puts up and takes down the wait overlay.
#include <memory>
#include <string>

class Loading;
class PopupAlert;
class PopupBriskoStart;
class PopupConfirm;
class PopupDailyCoins;
class PopupHelpersShop;
class PopupInvite;
class PopupLeave;
class PopupLevelUp;
class PopupPause;
class PopupPurchaseConfirm;
class PopupPuzzleComplete;
class PopupShopNew;
class PopupSpecialOfferCoinsPowerups;
class PopupSpecialOfferNewPlayer;
class PopupRate;
class PopupWelcomeOffer;

class Popups {
public:
    // Builds every popup in its slot (the order decides whose model listeners run first).
    Popups();

    static std::shared_ptr<Loading> LOADING;
    static std::shared_ptr<PopupAlert> ALERT;
    static std::shared_ptr<PopupConfirm> CONFIRM;
    static std::shared_ptr<PopupLeave> LEAVE;
    static std::shared_ptr<PopupWelcomeOffer> WELCOME_OFFER;
    static std::shared_ptr<PopupShopNew> SHOP;
    static std::shared_ptr<PopupPuzzleComplete> PUZZLE_COMPLETE;
    static std::shared_ptr<PopupInvite> INVITE;
    static std::shared_ptr<PopupDailyCoins> DAILY_COINS;
    static std::shared_ptr<PopupPurchaseConfirm> PURCHASE_CONFIRM;
    static std::shared_ptr<PopupSpecialOfferCoinsPowerups> SPECIAL_OFFER;
    static std::shared_ptr<PopupSpecialOfferNewPlayer> SPECIAL_OFFER_NEW;
    static std::shared_ptr<PopupPause> PAUSE;
    static std::shared_ptr<PopupLevelUp> LEVEL_UP;
    static std::shared_ptr<PopupBriskoStart> BRISKO;
    // Built like the others, although nothing raises the request for the helper shop.
    static std::shared_ptr<PopupHelpersShop> HELPERS_SHOP;
    // The rate prompt's question, shown when the prompt asks (the lobby installs it as its dialog).
    static std::shared_ptr<PopupRate> RATE;

    // The daily-coins popup to show: the slot's, or a new one in the slot once the last one was
    // disposed by its closing (a disposed popup is never shown again).
    static std::shared_ptr<PopupDailyCoins> dailyCoins();

    // Shows the wait overlay at once, modal, darkened when asked; a second call while it is shown
    // changes nothing.
    static void showLoading(bool darken = false);
    // Takes the wait overlay off at once.
    static void hideLoading();
    // Shows the message box with msg at once, on top, darkened and modal.
    static void showAlert(const std::string& msg);
    // Empties every slot (end of a run, tests).
    static void clear();
};
