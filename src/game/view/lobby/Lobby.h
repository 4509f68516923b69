#pragma once
// The lobby, the game's first screen and the one the player comes back to: the coin counter, the
// level bar and the start card over the root view's background. The root view's base builds it once,
// registers it as "lobby" and slides it in and out; it is reached through `instance`.
#include "engine/view/BaseGameLobby.h"

#include <memory>

class CurrencyCounter;
class FreeCoins;
class ImageButton;
class InviteFriendsButton;
class LogoPimbo;
class MorePuzzlesButton;
class LevelBar;
class PopupBriskoStart;
class Model;
class Popup;
namespace pf {
class Image;
struct Token;
}  // namespace pf

class Lobby : public BaseGameLobby {
public:

    static Lobby* instance;
    static double CURRENCIES_OFFSET;
    static double CURRENCIES_SCALE;
    static double POPUP_OFFSET_Y;

    Lobby();
    ~Lobby() override;

    void refreshBrisko();
    void onLobbyInStarted();
    void onLobbyInComplete();
    void onLobbyOut();
    void onCoinCounterClick();
    void startPopups();
    void onPopupQueueEmpty();
    void rate();
    void onUpdateInviteReward();
    void onOneTimeOfferClick();
    void adjustLogoAfterTutorial();
    // The welcome offer was bought: its button goes for good.
    void hideOneTimeOffer();

    Model* model = nullptr;
    std::shared_ptr<pf::Sprite> currencies;
    std::shared_ptr<CurrencyCounter> coinsCounter;
    std::shared_ptr<LevelBar> levelBar;
    std::shared_ptr<PopupBriskoStart> brisko;
    int lastLevel = 0;
    // Built, animated and wired, never put on the display.
    std::shared_ptr<LogoPimbo> pimbo;
    std::shared_ptr<pf::Image> logoText;
    std::shared_ptr<FreeCoins> freeCoins;
    std::shared_ptr<InviteFriendsButton> inviteFriends;
    std::shared_ptr<MorePuzzlesButton> morePuzzles;
    std::shared_ptr<ImageButton> oneTimeOffer;
    // What the one-time-offer tap reads; nothing sets them.
    bool welcomeOfferAvailable = false;
    bool specialOfferAvailable = false;
    bool specialOfferNewPlayerAvailable = false;
    std::shared_ptr<Popup> salePopup;

private:
    std::shared_ptr<pf::Token> rateTimer_;
};
