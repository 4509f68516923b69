/*
 * Gives every test its own game in a private temporary folder and moves it on by running frames.
 * SetUp has to succeed first, because level() dereferences the global Level::instance and
 * startPuzzle works on the game's model.
 */
#include "LevelFixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/model/ServerClock.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/data/LevelData.h"
#include "game/view/Game.h"
#include "game/view/puzzle/Level.h"

void LevelFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep test processes running side by side out of
    // each other's folder.
    folder = (std::filesystem::temp_directory_path() /
              ("fw-level-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid())))
                 .string();
    Model::release = false;
    game = std::make_unique<GameFixture>(folder, 7, true, window);
    ASSERT_TRUE(game->waitForLobby());
    advance(1.2);
    ASSERT_TRUE(Level::instance);
}

void LevelFixture::TearDown() {
    ServerClock::reset();
    // The game is destroyed before the folder it was given is deleted.
    game.reset();
    std::filesystem::remove_all(folder);
}

Level& LevelFixture::level() { return *Level::instance; }

void LevelFixture::startPuzzle(int pieces) {
    auto& model = game->model();
    auto puzzle = model.level->getBriskoPuzzle();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(puzzle);
    puzzle->availablePieces[0] = pieces;
    model.level->loadBriskoPuzzle(puzzle);
    ASSERT_TRUE(game->runUntil([] { return Game::instance->currentScreenName() == "level"; }, 10));
}

bool LevelFixture::waitForLevel(double maxSeconds) { return game->waitForScreen("level", maxSeconds); }
