/*
 * Sets up and takes down the tree of sub-models behind the single `instance` pointer. The
 * constructor publishes that pointer, `init` then creates the sub-models in dependency order, and
 * `login` schedules the delayed user-data notice. Sub-models find each other through `instance`,
 * so the pointer must be set before they are built and stay set until they are gone.
 */
#include "game/model/Model.h"

#include <pugixml.hpp>

#include "engine/model/Connect.h"
#include "engine/model/GameAssets.h"
#include "engine/model/ConnectConfig.h"
#include "engine/model/UsersModel.h"
#include "game/model/AdMobManager.h"
#include "game/model/AdsApi.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/KeyHacksModel.h"
#include "game/model/LevelModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/PuzzleConfigModel.h"
#include "game/model/SaveModel.h"
#include "game/model/SettingsModel.h"
#include "game/model/ShopModel.h"
#include "game/model/TutorialModel.h"
#include "platform/anim/Juggler.h"

Model* Model::instance = nullptr;
bool Model::release = true;
bool Model::connectToServer = true;
bool Model::isIOS = false;
bool Model::isAmazon = false;
bool Model::isKongregate = false;
bool Model::startAd = false;
bool Model::showFPS = false;
bool Model::isTablet = false;
bool Model::isIPad = false;
const pugi::xml_document* Model::experienceTableDocument = nullptr;

pugi::xml_node Model::experienceTable() {
    if (experienceTableDocument) return experienceTableDocument->document_element();
    // Without an asset manager or the "xps" document the result is a null node, which
    // PlayerModel's constructor tests for and answers with a log line.
    if (!GameAssets::assets) return {};
    // The asset manager keeps the document for the run, so the node stays valid.
    const pf::XmlDocument xps = GameAssets::assets->getXml("xps");
    return xps ? xps->document_element() : pugi::xml_node();
}

Model::Model() : BaseGameModel() { instance = this; }

Model::~Model() {
    // The pending call captures `this`, so it must leave the juggler before the object goes;
    // otherwise it would fire into a destroyed model.
    if (userDataReadyCall_) pf::Juggler::main().remove(userDataReadyCall_.get());
    // Sub-models reach the root through `instance` while they are taken down, last built first.
    levels.reset();
    loginOptions.reset();
    tutorial.reset();
    users.reset();
    keyHacks.reset();
    level.reset();
    player.reset();
    connect.reset();
    puzzleConfig.reset();
    dailyChamp.reset();
    shop.reset();
    analytics.reset();
    fpsTracker.reset();
    ads.reset();
    settings.reset();
    saves.reset();
    // Cleared only if it still points here, so destroying an older model does not unset a newer
    // one.
    if (instance == this) instance = nullptr;
}

void Model::init() {
    XMLParser::registerNode<LevelData>("Level");
    XMLParser::registerNode<XPData>("XPConfig");
    // The save model comes first: the guest id, the new-player flag and the coin balance are read
    // from it further down.
    saves = std::make_unique<SaveModel>();
    settings = std::make_unique<SettingsModel>();
    ads = std::make_unique<AdsApi>();
    fpsTracker = std::make_unique<FPSTracker>();
    analytics = std::make_unique<AnalyticsModel>();
    shop = std::make_unique<ShopModel>();
    dailyChamp = std::make_unique<DailyChampModel>();
    puzzleConfig = std::make_unique<PuzzleConfigModel>();
    connect = std::make_unique<Connect>(ConnectConfig::fromSettings());
    player = std::make_unique<PlayerModel>();
    level = std::make_unique<LevelModel>();
    keyHacks = std::make_unique<KeyHacksModel>();
    users = std::make_unique<UsersModel>();
    tutorial = std::make_unique<TutorialModel>();
    loginOptions = std::make_unique<LoginOptions>();
    loginOptions->guestid = saves->pid;
    initGameTypeAndLevels();
    // Must be set before `login`, because hasAds() answers false for a new player and so decides
    // whether adverts start.
    player->newPlayer = saves->isNewPlayer;
    analytics->init();
    // Replaces the balance the player was built with by the saved one, if there is one. It raises
    // no signal, so views have to read the balance themselves when they are built.
    player->restoreCoins();
}

// Needs the shop, the configurations, the player and the save model to exist already, as none is
// checked for null. The catalogue is built before the last call so that the save model can reach
// it through `instance`.
void Model::initGameTypeAndLevels() {
    shop->initProducts(player->gameType);
    puzzleConfig->initPuzzleConfigurations(player->gameType);
    levels = std::make_unique<LevelsModel>();
    saves->updateSavedLevelsSettings();
}

void Model::login(int /*type*/) {
    if (player && player->hasAds()) {
        if (ads) ads->showAds();
        if (startAd) AdMobManager::showAd(true);
    }
    if (analytics) analytics->event("sessionStarted");
    // A second login within the delay drops the pending notice and starts the wait again, so one
    // notice goes out instead of two.
    if (userDataReadyCall_) pf::Juggler::main().remove(userDataReadyCall_.get());
    userDataReadyCall_ = pf::Juggler::main().delayCall(USER_DATA_DELAY, [this] { s_userDataReady.dispatch(); });
}

void Model::mergeAccounts(const std::string& merge) {
    // Lowering the flag lets the call below pass its guard, even if a connection was already
    // requested.
    connectionRequestSent = false;
    if (loginOptions) loginOptions->merge = merge;
    connectWithLoginOptions();
}

// Acts once until the flag is lowered again. It hands the guest id to the command client.
void Model::connectWithLoginOptions() {
    if (connectionRequestSent) return;
    connectionRequestSent = true;
    if (connect && loginOptions) connect->pid = loginOptions->guestid;
}
