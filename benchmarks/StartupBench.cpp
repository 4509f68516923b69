// Cold start to the lobby and the peak memory of one whole play, both in a process of their own.
// The benchmark starts this program again (the same binary, asked for this benchmark only, with the
// moment of the start in FW_BENCH_ROAD_STARTED) and waits for it. The child starts the game headless
// from an empty storage folder on the real clock, paced at 60 frames per second like the game's own
// frame loop. The start-up figure runs from just before the child process is created (the parent's
// monotonic clock, which the child shares) until the first frame on which the preloader begins to
// fade over the lobby, so loading the program, the window, the graphics context, the assets and the
// login's one-second delay all count. The road then pays for a puzzle, plays it to its end by tapping
// each waiting piece's cell, closes the popups and comes back to the lobby; the peak figure is the
// child's peak resident size (VmHWM) over the whole road, from its start, with no other benchmark's
// memory in it.
#include "Bench.h"

#include "engine/model/GameAssets.h"
#include "engine/model/pooling/Pool.h"
#include "engine/utils/Tools.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/AdMobManager.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/GameConfig.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/view/Game.h"
#include "game/view/ScreenRatioConstants.h"
#include "engine/view/common/Particles.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/PopupLevelUp.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/Popups.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/parts/PointAndClickMode.h"
#include "platform/app/Application.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/display/Stage.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/RatePrompt.h"
#include "platform/support/Log.h"
#include "platform/support/Random.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A size of /proc/self/status in MB: "VmRSS:" now, "VmHWM:" the peak so far.
double statusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    }
    return 0;
}

double residentPeakMb() { return statusMb("VmHWM:"); }

constexpr const char* kStartedVariable = "FW_BENCH_ROAD_STARTED";
constexpr double kFrameMs = 1000.0 / 60.0;

struct Road {
    pf::Application& app;
    double start;
    double last = bench::nowMs();
    // FW_BENCH_TRACE=1 prints, with the milliseconds since the start, every log line, every frame
    // longer than 20 ms and the resident size four times a second, to see where time and memory go.
    bool trace = std::getenv("FW_BENCH_TRACE") != nullptr;
    double lastRssTrace = 0;

    void traceFrame(double began) {
        const double now = bench::nowMs();
        if (now - began > 20) std::fprintf(stderr, "%8.1f ms  frame of %.1f ms\n", now - start, now - began);
        if (now - lastRssTrace >= 250) {
            lastRssTrace = now;
            const struct mallinfo2 heap = mallinfo2();
            std::fprintf(stderr, "%8.1f ms  resident %.1f MB (peak %.1f MB), heap in use %.1f MB, large blocks %.1f MB\n",
                         now - start, statusMb("VmRSS:"), residentPeakMb(), heap.uordblks / 1048576.0,
                         heap.hblkhd / 1048576.0);
        }
    }

    // One frame as the game's frame loop runs it: the time since the last frame, then a rest until
    // the frame's sixtieth of a second is over.
    void frame() {
        const double now = bench::nowMs();
        app.step(std::min(0.1, (now - last) / 1000.0));
        app.present();
        if (trace) traceFrame(now);
        last = now;
        const double rest = kFrameMs - (bench::nowMs() - now);
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
    }
    bool until(const std::function<bool()>& done, double seconds) {
        const double end = bench::nowMs() + seconds * 1000;
        while (!done() && bench::nowMs() < end) frame();
        return done();
    }
    void wait(double seconds) {
        until([] { return false; }, seconds);
    }
    void tap(double x, double y) {
        app.pointerDown(x, y);
        frame();
        app.pointerUp(x, y);
        frame();
    }
    void tap(const pf::DisplayObject& o) {
        const pf::Rectangle b = o.bounds(&app.stage());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
};


void stopped(const char* where) { std::fprintf(stderr, "startup: the road stopped %s\n", where); }

void runRoad(double start) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("fw-bench-startup-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    pf::AppStorage::setFolder(folder);
    pf::Random::seed(4);
    AnalyticsModel::transport = [](const std::string&) {};
    pf::setLogQuiet(true);
    if (std::getenv("FW_BENCH_TRACE")) {
        pf::setLogHook([start](const std::string& line) {
            std::fprintf(stderr, "%8.1f ms  %s\n", bench::nowMs() - start, line.c_str());
        });
    }
    pf::RatePrompt::instance().setDialog([](const pf::RatePrompt::Texts&) { return std::nullopt; });

    pf::ApplicationOptions options;
    options.headless = true;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    {
        pf::Application app(options);
        pf::SoundPlayer::instance().init(false);
        Tools::calculateScreenRatio(1280, 720);
        ScreenRatioConstants::apply();
        Tools tools(720, 1280, true);
        app.stage().setStageSize(720, 1280);
        app.start([] { return std::make_shared<Game>(); });

        Road road{app, start};
        const bool reached = road.until([] { return Game::instance && Game::instance->lobbyShownAt > 0; }, 30);
        bench::report("startup.lobby_s", reached ? (bench::nowMs() - start) / 1000.0 : -1, "s");

        if (!reached) stopped("before the lobby");
        road.wait(1.5);
        bool completed = false;
        if (reached && Lobby::instance) {
            road.tap(*Lobby::instance->brisko->playCostBtn);
            road.until([] { return Game::instance->currentScreenName() == "level" && !Game::instance->sliding(); }, 30);
            PuzzleLayout* board = PuzzleLayout::instance;
            auto slot = Model::instance->level->s_puzzle_complete.add([&completed] { completed = true; });
            for (int taps = 0; board && !completed && taps < 200; ++taps) {
                if (!road.until([board] { return board->pointAndClick().nextPiece && !board->pointAndClick().briskoFlying && !PieceCluster::moving; }, 5)) break;
                const auto cell = board->geometry().cellCentre(board->pointAndClick().nextPiece->pieceIndex);
                const pf::Point at = board->localToGlobal(pf::Point(cell.x, cell.y));
                road.tap(at.x, at.y);
                road.until([board, &completed] { return completed || (!board->pointAndClick().briskoFlying && !PieceCluster::moving); }, 5);
            }
            slot->dispose();
            if (!completed) stopped("before the puzzle was complete");
            auto& popup = *Popups::PUZZLE_COMPLETE;
            road.until([&popup] { return PopupManager::containsPopup(&popup) && popup.get_allowClose(); }, 15);
            road.tap(*popup.nextBtn);
            if (Model::instance->level->summary.levelUpLevel > 0) {
                auto& levelUp = *Popups::LEVEL_UP;
                road.until([&levelUp] { return levelUp.get_allowClose(); }, 10);
                road.wait(0.5);
                road.tap(*levelUp.nextBtn);
            }
            road.until([] { return Game::instance->currentScreenName() == "lobby" && !Game::instance->sliding(); }, 10);
        }
        const bool back = road.until(
            [] { return Game::instance->currentScreenName() == "lobby" && !Game::instance->sliding(); }, 0.1);
        if (completed && !back) stopped("before coming back to the lobby");
        bench::report("road.peak_rss_mb", completed && back ? residentPeakMb() : -1, "MB");

        Popups::clear();
        for (auto& [name, system] : Particles::ps) system->removeFromParent();
    Particles::ps.clear();
        PopupManager::resetForTests();
        AdMobManager::reset();
        Pool::clearAll();
        GameAssets::thumbLoaders.clear();
        Game::game_bg_tex.reset();
    }
    GameAssets::assets.reset();
    pf::RatePrompt::instance().setDialog(nullptr);
    AnalyticsModel::transport = nullptr;
    pf::setLogQuiet(false);
    pf::setLogHook(nullptr);
    pf::AppStorage::setFolder("");
    std::filesystem::remove_all(folder);
}

}  // namespace

FW_BENCH("startup") {
    if (const char* started = std::getenv(kStartedVariable)) {
        runRoad(std::strtod(started, nullptr));
        return;
    }
    // The parent: the same program, asked for this benchmark only; its figures go to our output.
    char self[] = "/proc/self/exe";
    char name[] = "startup";
    char* argv[] = {self, name, nullptr};
    const std::string variable = std::string(kStartedVariable) + "=" + std::to_string(bench::nowMs());
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind(std::string(kStartedVariable) + "=", 0) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>(variable.c_str()));
    env.push_back(nullptr);
    std::fflush(stdout);
    pid_t child = 0;
    if (posix_spawn(&child, self, nullptr, nullptr, argv, env.data()) != 0) {
        std::fprintf(stderr, "startup: could not start the road's process\n");
        bench::report("startup.lobby_s", -1, "s");
        bench::report("road.peak_rss_mb", -1, "MB");
        return;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "startup: the road's process failed\n");
}
