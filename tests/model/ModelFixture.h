#pragma once
// A model built with no view: save file in a temporary folder, a fake millisecond clock, a seeded
// random source, a small experience table and analytics captured instead of sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include <unistd.h>

#include "game/model/AnalyticsModel.h"
#include "game/model/Model.h"
#include "game/model/SaveModel.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/Clock.h"
#include "platform/support/Log.h"
#include "platform/support/Random.h"

class ModelFixture : public ::testing::Test {
protected:
    static constexpr const char* kAnalyticsUrl = "http://analytics.test.example";
    static constexpr const char* kAnalyticsToken = "9b1c07d3a5e8f2b6c4d0e9a7b3f1c5d8";

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("fw-model-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        pf::AppStorage::setFolder(folder.string());
        clock = std::make_shared<pf::FakeClock>();
        pf::Clock::setCurrent(clock);
        pf::Random::seed(7);
        ASSERT_TRUE(xps.load_file((std::string(FW_TEST_SOURCE_DIR) + "/model/fixtures/xps_small.xml").c_str()));
        Model::experienceTableDocument = &xps;
        AnalyticsModel::transport = [this](const std::string& url) { sentUrls.push_back(url); };
        // Analytics are configured, as a deployment would; the URLs are captured, never sent.
        ::setenv("FENNOWICK_ANALYTICS_URL", kAnalyticsUrl, 1);
        ::setenv("FENNOWICK_ANALYTICS_TOKEN", kAnalyticsToken, 1);
        logs.clear();
        pf::setLogQuiet(true);
        pf::setLogHook([this](const std::string& line) { logs.push_back(line); });
    }

    void TearDown() override {
        model.reset();
        pf::setLogHook(nullptr);
        pf::setLogQuiet(false);
        Model::experienceTableDocument = nullptr;
        Model::release = true;
        Model::connectToServer = true;
        Model::isIOS = false;
        Model::isAmazon = false;
        Model::startAd = false;
        AnalyticsModel::transport = nullptr;
        ::unsetenv("FENNOWICK_ANALYTICS_URL");
        ::unsetenv("FENNOWICK_ANALYTICS_TOKEN");
        pf::Clock::setCurrent(std::make_shared<pf::RealClock>());
        pf::AppStorage::setBeforeRenameHook(nullptr);
        pf::AppStorage::setFolder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Builds and starts the model as the game's start-up does (the model is kept in `model`).
    Model& start() {
        model.reset();
        model = std::make_unique<Model>();
        model->init();
        return *model;
    }

    // Lets the animation clock run for the given seconds in frames of 1/60 s.
    static void advance(double seconds) {
        const double frame = 1.0 / 60.0;
        for (double t = 0; t < seconds - 1e-9; t += frame) pf::Juggler::main().advanceTime(frame);
    }

    bool logged(const std::string& part) const {
        for (const auto& line : logs) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path savePath() const { return folder / SaveModel::FILE_NAME; }

    std::filesystem::path folder;
    std::shared_ptr<pf::FakeClock> clock;
    pugi::xml_document xps;
    std::vector<std::string> sentUrls;
    std::vector<std::string> logs;
    std::unique_ptr<Model> model;
};
