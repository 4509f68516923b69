#pragma once
// One started game per test, waited to its lobby, in a storage folder of the test's own.
#include "game/GameFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = (std::filesystem::temp_directory_path() /
                  ("fw-shell-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                   std::to_string(::getpid())))
                     .string();
        game = std::make_unique<GameFixture>(folder, 9);
        ASSERT_TRUE(game->waitForLobby());
        game->stage().advance(1.2);
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(folder);
    }

    std::string folder;
    std::unique_ptr<GameFixture> game;
};
