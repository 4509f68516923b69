// Start-up of the whole game: the order in which the lobby appears, what stands once it does.
#include "game/GameFixture.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SettingsModel.h"
#include "game/view/Game.h"
#include "game/view/ScreenRatioConstants.h"
#include "game/view/Startup.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/model/AdMobManager.h"
#include "game/model/PuzzleConfigModel.h"
#include "game/model/data/LevelData.h"
#include "engine/utils/Tools.h"
#include "platform/ads/AdService.h"
#include "platform/assets/PictureHandOver.h"
#include "platform/support/Log.h"
#include "game/view/MenuSettings.h"
#include "game/view/Preloader.h"
#include "platform/ui/Scale9Image.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/popups/Popups.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>


TEST(Startup, LobbyAppearsOnceAfterTheMainLoadAndTheUserDataNotice) {
    GameFixture f(testFolder("startup"));
    // The main load ends first; the user data comes one second after the login.
    ASSERT_TRUE(f.runUntil([] { return Model::instance && Model::instance->player; }, 10));
    EXPECT_FALSE(Lobby::instance);
    ASSERT_TRUE(f.game().preloader);
    EXPECT_EQ(f.game().preloader->loadingText->text(), "100%");
    ASSERT_TRUE(f.waitForLobby(3));
    ASSERT_TRUE(Lobby::instance);
    EXPECT_TRUE(Lobby::instance->visible());
    EXPECT_EQ(f.game().currentScreenName(), "lobby");

    // A second user-data notice builds nothing again.
    Lobby* first = Lobby::instance;
    f.model().s_userDataReady.dispatch();
    f.stage().step(2);
    EXPECT_EQ(Lobby::instance, first);
    EXPECT_TRUE(f.logged("a second user-data notice is ignored"));

    // The preloader fades out over one second and is gone; its progress listener went with it.
    f.stage().advance(1.1);
    EXPECT_FALSE(f.game().preloader);
    EXPECT_EQ(GameAssets::s_progress.numListeners(), 0);

    EXPECT_EQ(f.model().settings->getItem("sfx"), "2");
    // The lobby's backdrop: 696 by 1040 about the board centre.
    f.game().changeBGSize(696, 1040, 0, 0, 0);
    EXPECT_DOUBLE_EQ(f.game().bgColor->x(), 12);
    EXPECT_DOUBLE_EQ(f.game().bgColor->y(), 14);
    f.game().changeBGSize(300, 200, 50, 0, 0);
    EXPECT_DOUBLE_EQ(f.game().bgColor->x(), 50);
    EXPECT_FALSE(f.game().menuSettings->parent());
    EXPECT_FALSE(PopupManager::isPopupShown());
    f.stage().savePng("lobby");
}

// The main files' texture sheets start decoding once the preloader's files are in, during that
// step's end wait and before the main manager exists; the main step takes them over. The road the
// player sees stays the same: the preloader step's progress to 1 with no preloader yet, then the
// preloader showing the main step's progress from 0 to 1, file by file, then the lobby.
TEST(Startup, TheMainSheetsDecodeDuringThePreloadersEndWaitAndTheMainStepTakesThemOver) {
    GameFixture f(testFolder("startup-handover"));
    struct Seen {
        double ratio;
        bool preloaderShown;
    };
    std::vector<Seen> seen;
    auto slot = GameAssets::s_progress.add([&](double r) { seen.push_back({r, f.game().preloader != nullptr}); });
    const std::string sheets[] = {GameAssets::versionedUrl("game/textures/textures1_4.png"),
                                  GameAssets::versionedUrl("game/textures/textures2_10.png")};

    ASSERT_TRUE(f.runUntil([&] { return !seen.empty() && seen.back().ratio == 1.0; }, 5));
    EXPECT_FALSE(f.game().preloader);  // the preloader step's end wait runs
    ASSERT_TRUE(f.game().mainPicturesAhead);
    for (const auto& sheet : sheets) EXPECT_TRUE(f.game().mainPicturesAhead->holds(sheet)) << sheet;
    const size_t preloaderStep = seen.size();

    ASSERT_TRUE(f.runUntil([&] { return f.game().preloader != nullptr; }, 1));
    EXPECT_FALSE(f.game().mainPicturesAhead);
    EXPECT_FALSE(GameAssets::assets->hasHandOver());  // both sheets taken by the main step
    ASSERT_TRUE(f.waitForLobby());
    slot->dispose();

    // 7 preloader files, then the 28 main files: each step reports 0, every file done, then 1.
    ASSERT_EQ(preloaderStep, 8u);
    ASSERT_EQ(seen.size(), preloaderStep + Game::mainAssetPaths().size() + 1);
    for (size_t i = 0; i < seen.size(); ++i) {
        const bool main = i >= preloaderStep;
        const size_t files = main ? Game::mainAssetPaths().size() : 7, at = main ? i - preloaderStep : i;
        EXPECT_DOUBLE_EQ(seen[i].ratio, double(at) / double(files)) << i;
        EXPECT_EQ(seen[i].preloaderShown, main) << i;
    }
    // The sheets are the main manager's, at the game's scale, and the atlases cut from them.
    for (const char* atlas : {"textures1_4", "textures2_10"}) {
        ASSERT_TRUE(GameAssets::assets->getTextureAtlas(atlas)) << atlas;
        EXPECT_DOUBLE_EQ(GameAssets::assets->getTextureAtlas(atlas)->texture()->scale(), Game::kAssetsScale);
    }
    EXPECT_TRUE(GameAssets::hasTexture("bg_color_plain"));
    EXPECT_FALSE(f.logged("decoded ahead"));
    EXPECT_FALSE(f.logged("failed to load"));
}

TEST(Startup, TheEntrySetsTheLayoutConstantsForTheScreenShape) {
    HeadlessStage stage(360, 640);
    pf::setLogQuiet(true);
    const struct {
        double width, height;
        int piecePopY, puzzleCenterY;
        double scoreOffset, popupScale, currenciesOffset, currenciesScale, backButtonScale;
    } cases[] = {
        {360, 640, 1160, 534, 0, 2.8, 0, 1.6, 2.5},       // 16:9
        {360, 780, 1160, 534, 0, 2.8, 0, 1.6, 2.5},       // longer than 16:9: the wide values
        {480, 640, 1035, 555, -20, 2.445, 160, 1.39, 2.3},  // 4:3
        {600, 640, 1035, 555, -20, 2.445, 160, 1.39, 2.3},  // squarer than 4:3: the square values
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + " x " + std::to_string(int(c.height)));
        Startup::Result started = Startup::run({.stageWidth = c.width, .stageHeight = c.height, .withSoundDevice = false, .seed = 1});
        EXPECT_EQ(Brisko::PIECE_POP_Y, c.piecePopY);
        EXPECT_EQ(PuzzleLayout::puzzleCenterY, c.puzzleCenterY);
        EXPECT_DOUBLE_EQ(Brisko::SCORE_OFFSET, c.scoreOffset);
        EXPECT_NEAR(PopupBriskoStart::POPUP_SCALE, c.popupScale, 1e-9);
        EXPECT_DOUBLE_EQ(Lobby::CURRENCIES_OFFSET, c.currenciesOffset);
        EXPECT_NEAR(Lobby::CURRENCIES_SCALE, c.currenciesScale, 1e-9);
        EXPECT_NEAR(Level::BACK_BUTTON_SCALE, c.backButtonScale, 1e-9);
        ASSERT_TRUE(started.tools);
        EXPECT_EQ(Tools::SCREEN_WIDTH, 720);
        EXPECT_EQ(Tools::SCREEN_HEIGHT, 1280);
    }
    AdMobManager::reset();
    pf::AdService::instance().reset();
    Tools::calculateScreenRatio(1280, 720);
    ScreenRatioConstants::apply();
    pf::setLogQuiet(false);
}

TEST(Startup, EveryLaunchHasANewSeedAndTheLoggedSeedReplaysIt) {
    ::unsetenv("FENNOWICK_SEED");
    struct Launch {
        uint64_t seed = 0;
        int cardPuzzle = 0;
        CutPattern cut;
        bool seedLogged = false;
    };
    const auto launch = [](const std::string& name) {
        Launch out;
        GameFixture f(testFolder(name), std::nullopt);
        EXPECT_TRUE(f.waitForLobby());
        out.seed = f.seed;
        out.seedLogged = f.logged("Random seed " + std::to_string(f.seed) + " ");
        if (Lobby::instance && Lobby::instance->brisko->level) out.cardPuzzle = Lobby::instance->brisko->level->id;
        out.cut = f.model().puzzleConfig->getPieceConfig(54);
        return out;
    };
    const Launch first = launch("seed-1");
    const Launch second = launch("seed-2");
    EXPECT_NE(first.seed, second.seed);
    EXPECT_TRUE(first.seedLogged);
    ASSERT_GT(first.cardPuzzle, 0);
    ASSERT_FALSE(first.cut.empty());

    ::setenv("FENNOWICK_SEED", std::to_string(first.seed).c_str(), 1);
    const Launch replay = launch("seed-3");
    ::unsetenv("FENNOWICK_SEED");
    EXPECT_EQ(replay.seed, first.seed);
    EXPECT_EQ(replay.cardPuzzle, first.cardPuzzle);
    EXPECT_EQ(replay.cut, first.cut);
    EXPECT_NE(second.cut, first.cut);  // 54 pieces have 2^85 cuts: another seed draws another
}
