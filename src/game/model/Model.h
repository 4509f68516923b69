#pragma once
// The root of the game model and its singleton: it holds every sub-model (save file and settings,
// player, catalogue and configurations, running puzzle, shop, adverts, analytics, tutorial,
// developer keys, command client, friends) and the static build flags. The root view's base
// creates it before any asset loads; `init` builds the sub-models, in a fixed order, once the main
// assets are in, and `login` raises the user-data notice a second later. It lives for the run.
#include <memory>
#include <string>

#include "engine/model/BaseGameModel.h"
#include "game/model/FPSTracker.h"
#include "game/model/data/DailyChampModel.h"
#include "game/model/data/LoginOptions.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace pf {
class DelayedCall;
}

class AdsApi;
class AnalyticsModel;
class Connect;
class KeyHacksModel;
class LevelModel;
class LevelsModel;
class PlayerModel;
class PuzzleConfigModel;
class SaveModel;
class SettingsModel;
class ShopModel;
class TutorialModel;
class UsersModel;

class Model : public BaseGameModel {
public:
    static Model* instance;

    // Build flags.
    static bool release;
    static bool connectToServer;
    static bool isIOS;
    static bool isAmazon;
    static bool isKongregate;
    static bool startAd;
    static bool showFPS;
    static bool isTablet;
    static bool isIPad;
    static constexpr int LOGIN_TYPE_FACEBOOK = 1;
    static constexpr int LOGIN_TYPE_GOOGLE = 2;
    static constexpr int LOGIN_TYPE_GUEST = 3;
    // Seconds from the login to s_userDataReady.
    static constexpr double USER_DATA_DELAY = 1.0;

    // The experience table the player reads at start-up: this document when one is set (tests,
    // tools), else the XML "xps" of the shared asset manager.
    static const pugi::xml_document* experienceTableDocument;
    static pugi::xml_node experienceTable();

    // Makes the signals only; no sub-model exists until init.
    Model();
    ~Model() override;

    std::unique_ptr<SaveModel> saves;
    std::unique_ptr<SettingsModel> settings;
    std::unique_ptr<AdsApi> ads;
    std::unique_ptr<FPSTracker> fpsTracker;
    std::unique_ptr<AnalyticsModel> analytics;
    std::unique_ptr<ShopModel> shop;
    std::unique_ptr<DailyChampModel> dailyChamp;
    std::unique_ptr<PuzzleConfigModel> puzzleConfig;
    std::unique_ptr<Connect> connect;
    std::unique_ptr<PlayerModel> player;
    std::unique_ptr<LevelModel> level;
    std::unique_ptr<KeyHacksModel> keyHacks;
    std::unique_ptr<UsersModel> users;
    std::unique_ptr<TutorialModel> tutorial;
    std::unique_ptr<LoginOptions> loginOptions;
    std::unique_ptr<LevelsModel> levels;
    bool connectionRequestSent = false;

    // Builds every sub-model in its fixed order; the order decides whose listeners run first.
    void init();
    // The guest login (the type changes nothing): adverts for a player who has them, the
    // "sessionStarted" event, and s_userDataReady one second later on the animation clock.
    void login(int type);
    void initGameTypeAndLevels();
    void mergeAccounts(const std::string& merge);
    void connectWithLoginOptions();
    void exitFullScreen() {}

private:
    std::shared_ptr<pf::DelayedCall> userDataReadyCall_;
};
