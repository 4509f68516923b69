/*
 * Checks screen transitions, an observable list and the tablet test without building a stage. Only
 * the navigator test needs time, and it steps the shared main juggler by hand, so a slide stands
 * still between calls to run(). The other two tests compare plain return values and a count of
 * change notices.
 */
#include "platform/anim/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/support/Log.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ScreenNavigator.h"
#include "platform/ui/TabletDetection.h"

#include <gtest/gtest.h>

namespace {

void run(double seconds) {
    // Adding 0.5 rounds the frame count instead of cutting it: 0.1 s gives 6 frames.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) pf::Juggler::main().advanceTime(1.0 / 60);
}

TEST(ScreenNavigator, SlidesTheNewScreenInAndTheOldOneOut) {
    auto nav = std::make_shared<pf::ScreenNavigator>();
    EXPECT_EQ(nav->activeScreen(), nullptr);  // built and given no screen, it shows nothing
    auto lobby = std::make_shared<pf::Sprite>(), level = std::make_shared<pf::Sprite>();
    nav->addScreen("lobby", lobby);
    nav->addScreen("level", level);
    int completes = 0;
    nav->addEventListener(pf::ScreenNavigator::TRANSITION_COMPLETE, [&](pf::Event&) { ++completes; });

    nav->showScreen("lobby");
    EXPECT_EQ(lobby->parent(), nav.get());
    // With no screen to replace, the first one completes inside showScreen, before any frame has
    // run.
    EXPECT_EQ(completes, 1);

    nav->showScreen("level");
    EXPECT_TRUE(nav->isTransitionActive());
    EXPECT_DOUBLE_EQ(level->x(), 720);
    run(0.1);
    EXPECT_GT(level->x(), 0);
    EXPECT_LT(level->x(), 720);
    EXPECT_LT(lobby->x(), 0);
    // Eighteen frames in all, 0.3 s, must be enough to end the slide and detach the old screen.
    run(0.2);
    EXPECT_FALSE(nav->isTransitionActive());
    EXPECT_EQ(lobby->parent(), nullptr);
    EXPECT_DOUBLE_EQ(level->x(), 0);
    EXPECT_EQ(nav->activeScreenID(), "level");
    EXPECT_EQ(completes, 2);

    pf::setLogQuiet(true);
    EXPECT_EQ(nav->showScreen("levelSelector"), nullptr);
    pf::setLogQuiet(false);
    nav->clearScreen();
    EXPECT_EQ(level->parent(), nullptr);
    EXPECT_EQ(nav->activeScreenID(), "");
}

TEST(ListCollection, KeepsOrderAndTellsEveryChange) {
    pf::ListCollection<std::string> list({"coins_1", "coins_2"});
    int changes = 0;
    list.onChange.add([&] { ++changes; });
    list.push("coins_3");
    // An index below zero is pulled up to 0.
    list.addItemAt("coins_0", -4);
    EXPECT_EQ(list.items(), (std::vector<std::string>{"coins_0", "coins_1", "coins_2", "coins_3"}));
    EXPECT_EQ(list.getItemIndex("coins_2"), 2);
    EXPECT_EQ(list.removeItemAt(0), "coins_0");
    EXPECT_FALSE(list.removeItemAt(9));
    EXPECT_FALSE(list.getItemAt(-1));
    EXPECT_TRUE(list.removeItem("coins_3"));
    list.removeAll();
    EXPECT_EQ(list.length(), 0);
    // One notice each for push, addItemAt, removeItemAt(0), removeItem and removeAll, which drops
    // two items but tells once; the failed removal at 9 tells nothing.
    EXPECT_EQ(changes, 5);
}

TEST(TabletDetection, FiveInchesAndMoreIsATablet) {
    struct Case {
        double w, h, dpi;
        bool tablet;
    };
    // Inches are the diagonal over the density: 1200 by 1920 is about 2264 pixels, and 2264 / 323
    // is 7.0.
    for (const Case& c : std::vector<Case>{{1080, 1920, 441, false},  // 5-inch class phone: 4.99"
                                           {1536, 2048, 264, true},   // 9.7" tablet
                                           {1200, 1920, 323, true},   // 7"
                                           {720, 1280, 0, false},     // density unknown
                                           {0, 0, 300, false}})
        EXPECT_EQ(pf::TabletDetection::isTablet(c.w, c.h, c.dpi), c.tablet) << c.w << "x" << c.h << "@" << c.dpi;
}

}  // namespace
