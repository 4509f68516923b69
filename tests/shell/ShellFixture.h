#pragma once
// One started game per test, waited to its lobby, in a storage folder of the test's own.
#include "game/GameFixture.h"
#include "model/AnalyticsDecode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

    // The properties of every analytics event of that name the game sent, in order.
    std::vector<nlohmann::json> events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& url : game->sentUrls) {
            const nlohmann::json e = decodeTrackUrl(url);
            if (e.is_object() && e.value("event", "") == name) out.push_back(e["properties"]);
        }
        return out;
    }

    std::string folder;
    std::unique_ptr<GameFixture> game;
};
