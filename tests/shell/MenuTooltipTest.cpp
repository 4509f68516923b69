// The settings menu (its open and close heights, the sound setting across a restart), the shared
// tooltip and the tutorial's hint arrow.
#include "ShellFixture.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "game/model/Model.h"
#include "game/model/SettingsModel.h"
#include "game/view/Game.h"
#include "game/view/MenuSettings.h"
#include "game/view/common/HelpButton.h"
#include "game/view/common/HintArrow.h"
#include "game/view/common/ToolTip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale3Image.h"
#include "platform/ui/Scale9Image.h"

using Menu = ShellTest;

TEST_F(Menu, OpensToItsListAndClosesBackAbove) {
    MenuSettings& menu = *game->game().menuSettings;
    EXPECT_EQ(menu.numChildren(), menu.helpBtn ? 3 : 2);  // full screen, help, sound
    EXPECT_DOUBLE_EQ(menu.clipHeight(), 0);

    menu.onMenuClick(true);
    game->stage().advance(0.4);
    EXPECT_DOUBLE_EQ(menu.clipHeight(), 6);
    EXPECT_DOUBLE_EQ(menu.bg->height(), menu.buttonHeight + 2);
    EXPECT_EQ(menu.activeAreaHeight, menu.buttonHeight + 2);

    menu.onMenuClick(true);
    game->stage().advance(0.4);
    EXPECT_DOUBLE_EQ(menu.clipHeight(), -30);
    EXPECT_DOUBLE_EQ(menu.bg->height(), menu.bgBaseHeight);

    // Two buttons in the list: the list opens to both, stacked a button's height apart.
    for (int i = 0; i < 2; ++i) {
        menu.addButton(std::make_shared<ImageButton>(0, 0, GameAssets::texture("menu_music")));
    }
    menu.onMenuClick(true);
    game->stage().advance(0.4);
    EXPECT_DOUBLE_EQ(menu.clipHeight(), 2 * menu.buttonHeight + 6);
    EXPECT_DOUBLE_EQ(menu.bg->height(), 3 * menu.buttonHeight + 2);
    EXPECT_DOUBLE_EQ(menu.buttons[1]->y(), menu.buttonHeight);

    // The back button runs the installed back action and closes the menu.
    int backs = 0;
    menu.backAction = [&backs] { ++backs; };
    menu.onBackClick();
    game->stage().advance(0.4);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(menu.menuBtn->get_toggled());
}

TEST_F(Menu, MutedSoundStaysMutedAfterARestart) {
    SettingsModel& settings = *game->model().settings;
    EXPECT_EQ(settings.getItem("sfx"), "2");  // a new player starts with the sound on
    EXPECT_DOUBLE_EQ(pf::SoundPlayer::instance().masterVolume(), 1);

    MenuSettings& menu = *game->game().menuSettings;
    menu.sfxBtn->dispatchClickEvent();  // what a press does: the toggle flips, then the click
    EXPECT_FALSE(menu.sfxBtn->get_toggled());
    EXPECT_EQ(settings.getItem("sfx"), "1");
    EXPECT_DOUBLE_EQ(pf::SoundPlayer::instance().masterVolume(), 0);

    game.reset();
    game = std::make_unique<GameFixture>(folder, 9, false);
    ASSERT_TRUE(game->waitForLobby());
    EXPECT_EQ(game->model().settings->getItem("sfx"), "1");
    EXPECT_DOUBLE_EQ(pf::SoundPlayer::instance().masterVolume(), 0);
    EXPECT_FALSE(game->game().menuSettings->sfxBtn->get_toggled());

    game->stage().advance(0.5);
    game->game().menuSettings->sfxBtn->dispatchClickEvent();
    EXPECT_EQ(game->model().settings->getItem("sfx"), "2");
    EXPECT_DOUBLE_EQ(pf::SoundPlayer::instance().masterVolume(), 1);
}

TEST_F(Menu, EveryPressOnTheHelpButtonIsReportedWithItsPage) {
    auto menu = game->game().menuSettings;
    ASSERT_TRUE(menu->helpBtn);
    game->game().addChild(menu);
    // The menu's own place puts its help button past the stage's right edge, where no touch lands;
    // shown where a player could press it.
    menu->setX(menu->x() - 200);
    game->stage().advance(0.2);
    game->tap(*menu->helpBtn);
    game->stage().advance(0.5);
    game->tap(*menu->helpBtn);
    game->stage().advance(0.5);
    const auto helps = events("helpClicked");
    ASSERT_EQ(helps.size(), 2u);
    EXPECT_EQ(helps[0]["page"], "puzzlegroups");
    menu->removeFromParent();
}

using Tip = ShellTest;

TEST_F(Tip, PopsAtItsPointAgainOnASecondShowAndFadesWhenTheAppLosesFocus) {
    ToolTip& tip = *game->game().tooltip;
    ToolTip::s_show.dispatch(100, 200, "");
    game->stage().advance(0.4);
    EXPECT_FALSE(tip.visible());

    ToolTip::s_show.dispatch(100, 200, "USE A MAGNET");
    EXPECT_TRUE(tip.visible());
    EXPECT_DOUBLE_EQ(tip.scaleX(), 0);
    game->stage().advance(0.4);
    EXPECT_DOUBLE_EQ(tip.x(), 103);
    EXPECT_DOUBLE_EQ(tip.y(), 203);
    EXPECT_DOUBLE_EQ(tip.alpha(), 1);
    EXPECT_DOUBLE_EQ(tip.scaleX(), 1);
    game->stage().savePng("tooltip");
    const pf::Rectangle drawn = tip.text->bounds(tip.text.get());
    EXPECT_GT(drawn.width, 0);
    EXPECT_DOUBLE_EQ(tip.bg->width(), drawn.width + 16);
    EXPECT_DOUBLE_EQ(tip.bg->height(), drawn.height + 16);

    ToolTip::s_show.dispatch(300, 400, "FILTER THE EDGES");
    EXPECT_DOUBLE_EQ(tip.scaleX(), 0);
    EXPECT_DOUBLE_EQ(tip.x(), 303);
    game->stage().advance(0.4);

    game->stage().stage().dispatchEventWith(pf::Event::DEACTIVATE);
    game->stage().advance(0.2);
    EXPECT_DOUBLE_EQ(tip.alpha(), 0);
    EXPECT_TRUE(tip.visible());

    // Hidden, it no longer hears the focus notices; s_hide fades it as well.
    ToolTip::s_show.dispatch(100, 200, "USE A MAGNET");
    game->stage().advance(0.4);
    ToolTip::s_hide.dispatch();
    game->stage().advance(0.2);
    EXPECT_DOUBLE_EQ(tip.alpha(), 0);
}

using Arrow = ShellTest;

TEST_F(Arrow, StartingTwiceKeepsOneCycleAndARestartBeginsAtRest) {
    auto arrow = std::make_shared<HintArrow>();
    game->game().addChild(arrow);
    arrow->start();
    game->stage().advance(0.5);
    const double halfway = arrow->arrow->x();
    EXPECT_LT(halfway, 0);
    arrow->start();  // already started: nothing restarts
    EXPECT_DOUBLE_EQ(arrow->arrow->x(), halfway);
    game->stage().advance(0.5);
    EXPECT_NEAR(arrow->arrow->x(), -20, 0.1);
    game->stage().advance(1);
    EXPECT_NEAR(arrow->arrow->x(), 0, 0.1);
    game->stage().advance(1);
    EXPECT_NEAR(arrow->arrow->x(), -20, 0.1);  // the next cycle

    game->stage().advance(0.5);
    arrow->stop();
    const double stopped = arrow->arrow->x();
    game->stage().advance(0.5);
    EXPECT_DOUBLE_EQ(arrow->arrow->x(), stopped);
    arrow->start();
    EXPECT_DOUBLE_EQ(arrow->arrow->x(), 0);
    arrow->removeFromParent();
}
