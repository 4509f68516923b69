// Start-up of the whole game: the order in which the lobby appears, what stands once it does.
#include "game/GameFixture.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SettingsModel.h"
#include "game/view/Game.h"
#include "game/view/MenuSettings.h"
#include "game/view/Preloader.h"
#include "platform/ui/Scale9Image.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/popups/Popups.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {
std::string folderFor(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("fw-shell-" + name + "-" + std::to_string(::getpid()))).string();
}
}  // namespace

TEST(Startup, LobbyAppearsOnceAfterTheMainLoadAndTheUserDataNotice) {
    GameFixture f(folderFor("startup"));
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
