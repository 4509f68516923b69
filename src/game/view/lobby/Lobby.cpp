#include "game/view/lobby/Lobby.h"

#include "engine/utils/Tools.h"
#include "engine/view/BaseGame.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/ShopModel.h"
#include "game/view/Game.h"
#include "game/view/lobby/CurrencyCounter.h"
#include "game/view/lobby/LevelBar.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/RatePrompt.h"

Lobby* Lobby::instance = nullptr;
double Lobby::CURRENCIES_OFFSET = 0;
double Lobby::CURRENCIES_SCALE = 0;
double Lobby::POPUP_OFFSET_Y = 0;

Lobby::Lobby() {
    instance = this;
    model = Model::instance;

    currencies = std::make_shared<pf::Sprite>();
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

    addEventListener(BaseGame::TRANSITION_OUT_START, [this](pf::Event&) { onLobbyOut(); });
    addEventListener(BaseGame::TRANSITION_IN_START, [this](pf::Event&) { onLobbyInStarted(); });
    addEventListener(BaseGame::TRANSITION_IN_COMPLETE, [this](pf::Event&) { onLobbyInComplete(); });

    rateTimer_ = std::make_shared<pf::Token>();
    pf::TweenOptions later;
    later.delay = 1;
    later.onComplete = [this] { startPopups(); };
    pf::Juggler::main().tween(rateTimer_, 0, std::move(later));

    if (Game::instance) {
        Game::instance->changeBGSize(696, 1040, 0, 0, 0);
        Game::instance->changeBGColor(0x1A100B, 0);
    }
    onLobbyInStarted();

    brisko = std::make_shared<PopupBriskoStart>();
    brisko->setScale(PopupBriskoStart::POPUP_SCALE);
    brisko->setPosition(brisko->x() + 4, brisko->y() + 20 + POPUP_OFFSET_Y);
    addChild(brisko);
    refreshBrisko();
}

Lobby::~Lobby() {
    pf::Juggler::main().removeTweens(rateTimer_);
    if (instance == this) instance = nullptr;
}

void Lobby::refreshBrisko() {
    if (brisko) brisko->initPopup();
}

void Lobby::onLobbyInStarted() {
    if (model && model->level && model->level->puzzleComplete) model->level->puzzleComplete = false;
    levelBar->update();
    if (Game::instance) {
        Game::instance->changeBGColor(0x1A100B, 0);
        Game::instance->scaleBackground(1);
        Game::instance->changeBGSize(696, 1040, 0, 0);
    }
}

void Lobby::onLobbyInComplete() {
    setTouchable(true);
    refreshBrisko();
}

void Lobby::onLobbyOut() {
    if (model && model->player) lastLevel = model->player->getCurrentLevel();
    setTouchable(false);
}

void Lobby::onCoinCounterClick() {
    if (!model || !model->player || !model->shop) return;
    model->player->shopClicks += 1;
    model->shop->purchaseSource = "Lobby";
    model->shop->s_show_shop_popup.dispatch();
}

void Lobby::startPopups() { onPopupQueueEmpty(); }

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
