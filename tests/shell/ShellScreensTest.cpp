// Pictures of the shell's screens that nothing else shows whole: the coins-and-helpers offer and the
// settings menu opened on the lobby, written to the test output folder for a look.
#include "ShellFixture.h"

#include "engine/view/common/PopupManager.h"
#include "game/view/Game.h"
#include "game/view/MenuSettings.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/popups/PopupSpecialOfferCoinsPowerups.h"
#include "game/view/popups/Popups.h"

using ShellScreens = ShellTest;

TEST_F(ShellScreens, CoinsAndHelpersOfferAndTheOpenMenu) {
    Lobby::instance->specialOfferAvailable = true;
    Lobby::instance->onOneTimeOfferClick();
    game->stage().advance(1.5);
    ASSERT_TRUE(PopupManager::containsPopup(Popups::SPECIAL_OFFER.get()));
    game->stage().savePng("offer_coins_and_helpers");
    Popups::SPECIAL_OFFER->onClose();
    game->stage().advance(0.6);
    EXPECT_FALSE(PopupManager::isPopupShown());

    // The menu is never added in the game; here it is, at its place, opened.
    auto menu = game->game().menuSettings;
    game->game().addChild(menu);
    menu->setX(720 - 54);
    menu->onMenuClick(true);
    game->stage().advance(0.5);
    game->stage().savePng("settings_menu_open");
    menu->removeFromParent();
}
