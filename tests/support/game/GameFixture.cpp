#include "game/GameFixture.h"

#include "engine/model/GameAssets.h"
#include "engine/model/pooling/Pool.h"
#include "engine/utils/Tools.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/AdMobManager.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/GameConfig.h"
#include "game/model/LevelModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/Model.h"
#include "game/model/data/LevelData.h"
#include "game/view/Game.h"
#include "game/view/Startup.h"
#include "engine/view/common/Particles.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/ads/AdService.h"
#include "platform/anim/Juggler.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/display/Stage.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/RatePrompt.h"
#include "platform/support/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

std::string testFolder(const std::string& name) {
    // The process id keeps test programs that run side by side out of each other's folders. Within
    // one process the same name gives the same folder, so a second fixture can find what the first
    // one saved.
    return (std::filesystem::temp_directory_path() / ("fw-shell-" + name + "-" + std::to_string(::getpid()))).string();
}

// Holds the tools that start-up hands over, so that they live until the destructor lets go of them
// near its end.
struct GameFixture::Entry {
    std::unique_ptr<Tools> tools;
};

GameFixture::GameFixture(const std::string& folder_, const Options& options) : folder(folder_) {
    // Without the fresh option the folder keeps its contents, which lets a test start the game on
    // an earlier run's saved data.
    if (options.fresh) std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Set before the game starts, so that whatever it loads or saves on the way up uses the test's
    // folder.
    pf::AppStorage::setFolder(folder);
    // The game sends analytics only where a service is configured: a test one, whose requests
    // the transport keeps instead of sending.
    ::setenv("FENNOWICK_ANALYTICS_URL", "http://analytics.test.example", 1);
    ::setenv("FENNOWICK_ANALYTICS_TOKEN", "0a1b2c3d4e5f60718293a4b5c6d7e8f9", 1);
    // This function and the log hook below capture the fixture, and both are held in places that
    // outlive it. The destructor must clear them, or a later call would write into a destroyed
    // object.
    AnalyticsModel::transport = [this](const std::string& url) { sentUrls.push_back(url); };
    pf::setLogQuiet(true);
    pf::setLogHook([this](const std::string& line) { logs.push_back(line); });
    pf::RatePrompt::instance().setDialog(nullptr);

    // The stage comes first because it installs the fake clock and creates the application that
    // the following steps use.
    stage_ = std::make_unique<HeadlessStage>(options.windowWidth, options.windowHeight);
    entry_ = std::make_unique<Entry>();
    Startup::Result started = Startup::run({.stageWidth = double(options.windowWidth),
                                                   .stageHeight = double(options.windowHeight),
                                                   .withSoundDevice = false,
                                                   .seed = options.seed});
    entry_->tools = std::move(started.tools);
    seed = started.seed;
    // The design space stays 720 by 1280 whatever the window's size; the viewport set below does
    // the fitting.
    stage_->stage().setStageSize(720, 1280);
    stage_->app().start([] { return std::make_shared<Game>(); });
    // As the entry does on every resize: the viewport for the window's shape.
    Tools::s_resize.dispatch(options.windowWidth, options.windowHeight);
    stage_->stage().setViewport(Tools::calculateViewportRectangle(options.windowWidth, options.windowHeight));
}

GameFixture::~GameFixture() {
    // Popups, particles and loaders are let go while the stage still exists, and only then is the
    // stage itself destroyed.
    Popups::clear();
    for (auto& [name, system] : Particles::ps) system->removeFromParent();
    Particles::ps.clear();
    PopupManager::resetForTests();
    AdMobManager::reset();
    pf::AdService::instance().reset();
    Pool::clearAll();
    GameAssets::thumbLoaders.clear();
    stage_.reset();
    // Nothing of this game may run on in the next one.
    pf::Juggler::main().purge();
    Game::game_bg_tex.reset();
    GameAssets::assets.reset();
    entry_.reset();
    pf::RatePrompt::instance().setDialog(nullptr);
    AnalyticsModel::transport = nullptr;
    ::unsetenv("FENNOWICK_ANALYTICS_URL");
    ::unsetenv("FENNOWICK_ANALYTICS_TOKEN");
    pf::setLogHook(nullptr);
    pf::setLogQuiet(false);
    pf::AppStorage::setFolder("");
}

// Valid only once the application has created the game; until then there is no instance to
// dereference.
Game& GameFixture::game() { return *Game::instance; }
Model& GameFixture::model() { return *Model::instance; }

bool GameFixture::runUntil(const std::function<bool()>& done, double maxSeconds) {
    // The limit is counted in frames at 60 a second, so 0.5 s allows 30.
    const int frames = static_cast<int>(maxSeconds * 60);
    // The condition is tested before each step, so one that already holds runs no frame. It is
    // asked once more after the loop, which lets a change made by the very last frame count, and
    // so it must bear being called repeatedly.
    for (int i = 0; i < frames && !done(); ++i) stage_->step();
    return done();
}

bool GameFixture::waitForLobby(double maxSeconds) {
    return runUntil([] { return Game::instance && Game::instance->lobbyShownAt > 0; }, maxSeconds);
}

bool GameFixture::waitForScreen(const std::string& name, double maxSeconds) {
    return runUntil(
        [&name] {
            // The name alone is not enough: while the screens are still sliding the wait goes on,
            // so a tap that follows meets a screen at rest.
            return Game::instance && Game::instance->currentScreenName() == name && !Game::instance->sliding();
        },
        maxSeconds);
}

bool GameFixture::startFreeDrag(const FreeDragStart& start) {
    std::shared_ptr<LevelData> shared;
    for (auto& l : model().levels->briskoLevels)
        if (l->id == start.puzzleId) shared = l;
    if (!shared) return false;
    // This changes the level model's own entry, not a copy, so the tray and rotation settings stay
    // in force for later plays of that puzzle in the same fixture.
    shared->tray = start.tray ? 1 : 0;
    shared->rotateChance = start.rotation ? LevelData::ROTATION_CHANCE : 0;
    model().level->loadPuzzle(shared, start.pieces);
    if (!waitForScreen("level", 20)) return false;
    // The fly-in or the tray's slide.
    stage_->advance(1.5);
    // False also when the level opened but its layout holds no pieces, so a test can rely on
    // having one to drag.
    return PuzzleLayout::instance && !PuzzleLayout::instance->pieces.empty();
}

void GameFixture::tap(const pf::DisplayObject& o) {
    // The bounds are taken in stage space, so the object's place in its parents is accounted for.
    // The tap goes to the centre, and anything lying over that point may receive it instead.
    const pf::Rectangle b = o.bounds(&stage_->stage());
    stage_->tap(b.x + b.width / 2, b.y + b.height / 2);
}

double GameFixture::elapsed() const { return pf::getTimer() / 1000.0; }

bool GameFixture::logged(const std::string& part) const {
    // Looks for the text anywhere inside a line, among those gathered since the constructor set
    // the hook.
    for (const auto& line : logs) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}
