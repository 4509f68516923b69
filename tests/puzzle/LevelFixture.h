#pragma once
// The whole game started headless and played into the level screen: one started game per test, waited
// to its lobby, then a 54-piece point-and-click puzzle started as the start card starts one.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class Level;

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a puzzle of that many pieces and runs until its ready notice has started the slide-in.
    void startPuzzle(int pieces = 54);
    // Runs frames until the level screen has arrived.
    bool waitForLevel(double maxSeconds = 10);
    void advance(double seconds) { game->stage().advance(seconds); }
    Level& level();

    std::string folder;
    std::unique_ptr<GameFixture> game;
    GameWindow window{};  // the fixture's own window size unless a derived fixture sets one before SetUp
};
