/*
 * Loses the graphics context twice, first with two asset managers alive and then with one, and
 * counts the restored events: every loss reaches a live manager exactly once, so the surviving
 * counter goes from 1 to 2.
 */
#include "HeadlessStage.h"

#include "platform/assets/AssetManager.h"

#include <gtest/gtest.h>

TEST(TexturesRestored, ALostContextTellsEveryLiveManagerOnce) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    auto first = std::make_shared<pf::AssetManager>(1.5);
    auto second = std::make_shared<pf::AssetManager>(1.0);
    int firstHeard = 0, secondHeard = 0;
    first->addEventListener(pf::AssetManager::TEXTURES_RESTORED, [&](pf::Event&) { ++firstHeard; });
    second->addEventListener(pf::AssetManager::TEXTURES_RESTORED, [&](pf::Event&) { ++secondHeard; });
    hs.app().loseContext();
    EXPECT_EQ(firstHeard, 1);
    EXPECT_EQ(secondHeard, 1);
    second.reset();  // a dropped manager hears nothing and breaks nothing
    hs.app().loseContext();
    EXPECT_EQ(firstHeard, 2);
}
