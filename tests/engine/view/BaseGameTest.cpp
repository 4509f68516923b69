/*
 * Drives BaseGame through its life: the check of the classes passed in, startup, and the slides
 * between lobby and level. Test subclasses and event listeners write to one shared journal, and
 * the tests compare its contents to prove which hooks and events ran and in what order. Time moves
 * only when a test advances the main juggler, so a slide can be examined or interrupted at a
 * chosen frame. Tests of screen switching call ready() first, which builds the screens and leaves
 * the journal empty.
 */
#include "engine/view/BaseGame.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/MainQueue.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Kept outside the fixture because the game itself creates the lobby and the level from their
// class descriptors, so a test has no chance to hand them a journal. SetUp must clear it, as it
// outlives each test.
std::vector<std::string> journal;

struct TestModel : BaseGameModel {};
struct MidModel : BaseGameModel {};
// Derives through MidModel and declares nothing of its own: still refused.
struct DeepModel : MidModel {};
struct NotAModel {};
struct MidLobby : BaseGameLobby {};
struct DeepLobby : MidLobby {};

struct TestLobby : BaseGameLobby {
    TestLobby() { journal.push_back("lobby built"); }
};
struct TestLevel : BaseGameLevel {
    TestLevel() { journal.push_back("level built"); }
    void levelTransitionInStarted() override { journal.push_back("level hook started"); }
    void levelTransitionInCompleted() override { journal.push_back("level hook completed"); }
};

// Makes two startup steps public so that tests can trigger them directly, without a real asset
// load. The overridden hooks record their names, which turns the startup order into something a
// test can compare.
struct TestGame : BaseGame {
    TestGame()
        : BaseGame(GameClass<BaseGameModel>::of<TestModel>(), GameClass<BaseGameLobby>::of<TestLobby>(),
                   GameClass<BaseGameLevel>::of<TestLevel>()) {}
    using BaseGame::assetsLoadingComplete;
    using BaseGame::gameReady;
    void enqueueMainAssets() override {
        journal.push_back("enqueueMainAssets");
        // Queues a path that the test does not provide; the load test below still expects loading
        // to finish and initModel to run.
        GameAssets::enqueueAsset("game/xml/not-in-this-package.xml");
    }
    void initModel() override { journal.push_back("initModel"); }
    void initUnderUI() override { journal.push_back("initUnderUI"); }
    void initOverUI() override {
        BaseGame::initOverUI();
        journal.push_back("initOverUI");
    }
};

class BaseGameTest : public ::testing::Test {
protected:
    // The juggler is shared by the whole process, so it is purged here and again in TearDown to
    // keep leftover tweens from running in another test. Tools comes before the game because the
    // design height of 1280 is also the distance the screens slide.
    void SetUp() override {
        journal.clear();
        pf::Juggler::main().purge();
        tools = std::make_unique<Tools>(720, 1280, true);
        game = std::make_shared<TestGame>();
    }
    void TearDown() override {
        game.reset();
        pf::Juggler::main().purge();
    }

    // Builds the screens and records every screen event as "<screen>:<event>".
    void ready() {
        game->gameReady();
        for (const char* name : {BaseGame::SCREEN_LOBBY, BaseGame::SCREEN_LEVEL}) {
            for (const char* type :
                 {BaseGame::TRANSITION_OUT_START, BaseGame::TRANSITION_IN_START, BaseGame::TRANSITION_IN_COMPLETE}) {
                game->screen(name)->addEventListener(type, [name, type](pf::Event&) {
                    journal.push_back(std::string(name) + ":" + type);
                });
            }
        }
        // Drops the entries written while the screens were built, so a test sees only what it
        // causes itself.
        journal.clear();
    }
    void runFor(double seconds) {
        // Advances in whole frames of 1/60 second, so 0.25 seconds is 15 frames. Rounding keeps an
        // inexact product from losing a frame, and 0 seconds advances nothing.
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) pf::Juggler::main().advanceTime(1.0 / 60);
    }
    pf::DisplayObject& lobby() { return *game->screen("lobby"); }
    pf::DisplayObject& level() { return *game->screen("level"); }

    std::unique_ptr<Tools> tools;
    std::shared_ptr<TestGame> game;
};

TEST_F(BaseGameTest, RefusesClassesWhoseDirectBaseIsNotTheExpectedOne) {
    auto lobbyClass = GameClass<BaseGameLobby>::of<TestLobby>();
    auto levelClass = GameClass<BaseGameLevel>::of<TestLevel>();
    struct Case {
        GameClass<BaseGameModel> model;
        GameClass<BaseGameLobby> lobby;
        GameClass<BaseGameLevel> level;
        const char* message;
    };
    // A descriptor can be made from an unrelated class, so these mistakes compile and have to be
    // caught when the game is constructed. Each row has one wrong argument, so the message shows
    // which check refused it.
    const Case cases[] = {
        {GameClass<BaseGameModel>::of<DeepModel>(), lobbyClass, levelClass, "_model must extend BaseGameModel"},
        {GameClass<BaseGameModel>::of<NotAModel>(), lobbyClass, levelClass, "_model must extend BaseGameModel"},
        {GameClass<BaseGameModel>::of<TestModel>(), GameClass<BaseGameLobby>::of<TestLevel>(), levelClass,
         "_lobbyClass must extend BaseGameLobby"},
        {GameClass<BaseGameModel>::of<TestModel>(), GameClass<BaseGameLobby>::of<DeepLobby>(), levelClass,
         "_lobbyClass must extend BaseGameLobby"},
        {GameClass<BaseGameModel>::of<TestModel>(), lobbyClass, GameClass<BaseGameLevel>::of<TestLobby>(),
         "_levelClass must extend BaseGameLevel"},
    };
    for (const Case& c : cases) {
        // The instance pointer is static and already belongs to the fixture's game; a refused
        // construction must leave it as it was.
        BaseGameModel* before = BaseGameModel::instance;
        try {
            BaseGame refused(c.model, c.lobby, c.level);
            ADD_FAILURE() << "accepted, expected " << c.message;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(BaseGameModel::instance, before) << "no model is created after a failed check";
    }
    EXPECT_EQ(game->alpha(), 0.999);
}

TEST_F(BaseGameTest, GameReadyBuildsScreensInOrderAndShowsTheLobbyWithoutEvents) {
    ready();
    game->gameReady();  // a second notice changes nothing
    EXPECT_EQ(game->numChildren(), 2);
    EXPECT_EQ(game->getChildAt(0), game->lobby);
    EXPECT_EQ(game->getChildAt(1), game->level);
    EXPECT_TRUE(lobby().visible());
    EXPECT_FALSE(level().visible());
    EXPECT_TRUE(game->isInLobby());
    // One second is longer than a whole slide, so an empty journal shows that the first lobby
    // appears without any transition, not merely that its events are late.
    runFor(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BaseGameTest, StartupHookOrderFollowsUserDataReadiness) {
    // The two notices are independent. Finished assets lead to initModel, and ready user data
    // leads to the interface hooks with the screens built between them. The second half of the
    // test swaps the notices, and the same two groups appear in swapped order.
    game->assetsLoadingComplete();
    EXPECT_EQ(journal, (std::vector<std::string>{"initModel"}));
    game->model->s_userDataReady.dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"initModel", "initUnderUI", "lobby built", "level built",
                                                  "initOverUI"}));

    journal.clear();
    game = std::make_shared<TestGame>();
    game->model->s_userDataReady.dispatch();
    game->assetsLoadingComplete();
    EXPECT_EQ(journal, (std::vector<std::string>{"initUnderUI", "lobby built", "level built", "initOverUI",
                                                  "initModel"}));
}

TEST_F(BaseGameTest, MainLoadStepRunsOnANewManagerAndEndsInTheStartupHooks) {
    pf::setLogQuiet(true);
    // Stands for the manager used while preloading. Its scale of 1.5 differs from the game's 1, so
    // the checks below can tell that loadAssets installed a new one with the game's scale.
    GameAssets::initAssetManager(1.5);
    auto preloaderManager = GameAssets::assets;
    game->c_assetsScaleFactor = 1;
    game->loadAssets();
    EXPECT_NE(GameAssets::assets, preloaderManager);
    EXPECT_EQ(GameAssets::assets->scaleFactor(), 1);
    EXPECT_EQ(journal, std::vector<std::string>{"enqueueMainAssets"});
    // Loading finishes through queued work and timed calls, so each turn drains the queue and then
    // advances a frame. The limit of 60 turns makes a load that never ends fail the test instead
    // of hanging it.
    for (int frame = 0; frame < 60 && journal.size() < 2; ++frame) {
        pf::MainQueue::drain();
        pf::Juggler::main().advanceTime(1.0 / 60);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"enqueueMainAssets", "initModel"}));
    game->model->s_userDataReady.dispatch();
    EXPECT_TRUE(game->isInLobby());
    // These are static and would otherwise stay alive after the test.
    GameAssets::assets.reset();
    GameAssets::thumbLoaders.clear();
    pf::setLogQuiet(false);
}

TEST_F(BaseGameTest, AskingForTheCurrentScreenOnlyRaisesItsArrival) {
    ready();
    // The lobby is already showing, so the first call raises its arrival without a slide. The
    // second name matches no screen and adds neither an event nor a slide.
    game->showScreen("lobby");
    game->showScreen("nowhere");
    EXPECT_EQ(journal, (std::vector<std::string>{"lobby:transitionInComplete"}));
    EXPECT_FALSE(game->sliding());
}

TEST_F(BaseGameTest, SlidesBothScreensTheSameWayAndBack) {
    ready();
    game->model->startLevel(12);
    EXPECT_EQ(game->model->currentLevelId, 12);
    // Checked before any frame has run: the level is placed one design height below and made
    // visible at once, and the game no longer counts as being in the lobby.
    EXPECT_EQ(level().y(), 1280);
    EXPECT_TRUE(level().visible());
    EXPECT_FALSE(game->isInLobby());
    runFor(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"lobby:transitionOutStart", "level hook started",
                                                  "level:transitionInStart"}));
    // Both screens move up together, the level exactly 1280 below the lobby, so no gap or overlap
    // appears between them.
    EXPECT_NEAR(lobby().y() - level().y(), -1280, 1e-6);
    EXPECT_LT(lobby().y(), 0);
    runFor(0.3);
    // The level's own listeners were added first, so its hook runs before the test's listener.
    EXPECT_EQ(journal.back(), "level:transitionInComplete");
    EXPECT_EQ(journal[journal.size() - 2], "level hook completed");
    EXPECT_EQ(lobby().y(), -1280);
    EXPECT_FALSE(lobby().visible());
    EXPECT_EQ(level().y(), 0);

    journal.clear();
    // The way back starts from where the first slide left the lobby, at -1280, and makes it
    // visible again before it moves down.
    game->model->go_to_lobby.dispatch();
    EXPECT_EQ(lobby().y(), -1280);
    EXPECT_TRUE(lobby().visible());
    runFor(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"level:transitionOutStart", "lobby:transitionInStart",
                                                  "lobby:transitionInComplete"}));
    EXPECT_EQ(level().y(), 1280);
    EXPECT_FALSE(level().visible());
    EXPECT_EQ(lobby().y(), 0);
    EXPECT_TRUE(game->isInLobby());
}

TEST_F(BaseGameTest, SwitchDuringASlideFinishesItFirst) {
    struct Case {
        double runBefore;  // seconds of the first slide before the second switch
        std::vector<std::string> finishing;
    };
    const Case cases[] = {
        {0.2, {"level hook completed", "level:transitionInComplete"}},
        // Not yet started: its start events come first, in their usual order.
        {0.0, {"lobby:transitionOutStart", "level hook started", "level:transitionInStart",
               "level hook completed", "level:transitionInComplete"}},
    };
    for (const Case& c : cases) {
        // Run again by hand so that each case starts with a new game, an empty journal and a
        // purged juggler.
        SetUp();
        ready();
        game->showScreen("level");
        runFor(c.runBefore);
        const size_t before = journal.size();
        game->showScreen("lobby");
        // Compares only the entries added during the showScreen call itself. The interrupted slide
        // must deliver its remaining events there, before the new slide has had a frame to start.
        EXPECT_EQ(std::vector<std::string>(journal.begin() + before, journal.end()), c.finishing);
        runFor(0.6);
        EXPECT_EQ(journal.back(), "lobby:transitionInComplete");
        EXPECT_EQ(lobby().y(), 0);
        EXPECT_TRUE(lobby().visible());
        EXPECT_EQ(level().y(), 1280);
        EXPECT_FALSE(level().visible());
        EXPECT_FALSE(game->sliding());
    }
}

TEST_F(BaseGameTest, AskingForTheArrivingScreenDuringItsSlideEndsTheSlide) {
    ready();
    game->showScreen("level");
    runFor(0.1);
    journal.clear();
    game->showScreen("level");
    EXPECT_EQ(journal, (std::vector<std::string>{"level hook completed", "level:transitionInComplete"}));
    EXPECT_EQ(level().y(), 0);
    EXPECT_FALSE(lobby().visible());
    runFor(1);
    // Still two entries a second later: the slide that was cut short does not announce its arrival
    // a second time.
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
