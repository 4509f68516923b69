#pragma once
// The lobby, the game's first screen and the one the player comes back to: the coin counter, the
// level bar and the start card over the root view's background. The root view's base builds it once,
// registers it as "lobby" and slides it in and out; it is reached through `instance`.
#include "engine/view/BaseGameLobby.h"

#include <memory>

class CurrencyCounter;
class LevelBar;
class PopupBriskoStart;
class Model;
namespace pf {
struct Token;
}

class Lobby : public BaseGameLobby {
public:
    using super = BaseGameLobby;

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
    void onUpdateInviteReward() {}
    void onOneTimeOfferClick() {}

    Model* model = nullptr;
    std::shared_ptr<pf::Sprite> currencies;
    std::shared_ptr<CurrencyCounter> coinsCounter;
    std::shared_ptr<LevelBar> levelBar;
    std::shared_ptr<PopupBriskoStart> brisko;
    int lastLevel = 0;

private:
    std::shared_ptr<pf::Token> rateTimer_;
};
