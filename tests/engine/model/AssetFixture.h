/*
 * Gives each asset test a fresh root folder and empties the static state of GameAssets, so that
 * what one test loaded or queued does not reach the next. Tests write files below the package
 * folder, start loads through GameAssets and then pump frames, because answers arrive through the
 * main queue on the test's own thread. Log lines gather in one string, which the tests search for
 * traces of steps they cannot observe otherwise.
 */
#pragma once
// A package and a storage folder of their own for the asset tests, with pictures written as real
// PNG files, and a frame pump that drains the main queue and steps the animation clock.
#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/AppPackage.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/MainQueue.h"
#include "platform/support/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs this writable string, which afterwards
        // holds the name of the created folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "fw-engine-assets-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        pf::AppPackage::setFolder(root + "/pkg");
        pf::AppStorage::setFolder(root + "/storage");
        pf::setLogQuiet(true);
        Logger::customLogFunction = [this](const std::string& line) { log += line; };
        pf::Juggler::main().purge();
        GameAssets::versions.reset();
        GameAssets::assetsURL.clear();
        GameAssets::remoteURL.clear();
        // The list must be empty before initAssetManager runs, because each call appends three
        // loaders to whatever it finds there.
        GameAssets::thumbLoaders.clear();
        GameAssets::thumbLoading.clear();
        GameAssets::currentThumbLoaderIndex = 0;
        GameAssets::initAssetManager(1.5, false);
    }
    void TearDown() override {
        // Work still waiting in the main queue runs now, while the manager and the log function
        // that captures this fixture still exist.
        pump(10);
        GameAssets::assets.reset();
        GameAssets::thumbLoaders.clear();
        pf::Juggler::main().purge();
        Logger::customLogFunction = nullptr;
        pf::setLogQuiet(false);
        pf::AppPackage::setFolder("");
        pf::AppStorage::setFolder("");
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(root, ec);
    }

    void put(const std::string& packagePath, const std::string& bytes) {
        const std::string file = root + "/pkg/" + packagePath;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void png(const std::string& packagePath, int w = 6, int h = 6) {
        // Writing an empty file first creates the parent folders, which IMG_SavePNG does not do;
        // the picture then replaces that file. The content is PNG whatever extension the path has.
        put(packagePath, "");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 200, 10, 255));
        IMG_SavePNG(s, (root + "/pkg/" + packagePath).c_str());
        SDL_FreeSurface(s);
    }
    std::string pngBytes(int w = 4, int h = 4) {
        png("tmp/bytes.png", w, h);
        std::ifstream in(root + "/pkg/tmp/bytes.png", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Frames of 1/60 s: the main queue (loads, HTTP answers) and the animation clock.
    void pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            pf::MainQueue::drain();
            pf::Juggler::main().advanceTime(1.0 / 60);
        }
    }
    // Pumps until done() holds, with a little real time for worker threads; false on time-out.
    bool pumpUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The default 600 frames move the animation clock by 10 s, but sleep for only about 1.2 s
        // of real time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            pump(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, since the last frame may have brought the answer.
        return done();
    }
    bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }

    std::string root;
    std::string log;
};
