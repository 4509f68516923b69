// Cold start to the lobby and the peak memory of one whole play, both in a process of their own.
// The benchmark starts this program again (the same binary, asked for this benchmark only, with the
// moment of the start in FW_BENCH_ROAD_STARTED) and waits for it. The child starts the game
// headless from an empty storage folder on the real clock, paced at 60 frames per second like the
// game's own frame loop. The start-up figure runs from just before the child process is created
// (the parent's monotonic clock, which the child shares) until the first frame on which the
// preloader begins to fade over the lobby, so loading the program, the window, the graphics
// context, the assets and the login's one-second delay all count; work_s leaves out the login's
// delay, work_less_designed_s every designed wait on the way (designed_wait_s: the login's and each
// load step's end delay). The road then pays for a puzzle, plays it to its end by tapping each
// waiting piece's cell, closes the popups and comes back to the lobby; the peak figure is the
// child's peak resident size (VmHWM) over the whole road, from its start, with no other benchmark's
// memory in it, nor that of the road's own measuring layer (the peak is read before each
// measurement and the kernel's count starts again after it). On the way the road measures the
// settled lobby's finished frame against one full-screen layer, and the game's own frame loop for
// ten seconds on the settled lobby and on the board waiting for its first tap (frames drawn and CPU
// time per second). Last, a third process makes a bare context of the same size with the textures
// uploaded at the road's peak: the floor of the driver, which the peak is divided by. The same
// process then draws each of those textures once with the game's texture program, blended and not,
// and gives a second floor: under a software driver the first draw compiles the shader to machine
// code, which brings in the compiler's own code and state (tens of MB), a cost no game that draws a
// textured picture can avoid.
#include "Bench.h"
#include "FrameFigures.h"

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
#include "game/view/Startup.h"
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
#include "platform/particles/ParticleSystem.h"
#include "platform/display/Stage.h"
#include "platform/render/ConcreteTexture.h"
#include "platform/render/GL.h"
#include "platform/render/ShaderProgram.h"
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
// The file where the road leaves its peak and the textures uploaded at that moment, and which the
// floor's process reads (its presence in the environment makes a process the floor's).
constexpr const char* kPeakFileVariable = "FW_BENCH_ROAD_PEAK_FILE";
constexpr const char* kFloorVariable = "FW_BENCH_FLOOR";
constexpr double kFrameMs = 1000.0 / 60.0;

struct Road {
    pf::Application& app;
    double start;
    double last = bench::nowMs();
    // FW_BENCH_TRACE=1 prints, with the milliseconds since the start, every log line, every frame
    // longer than 20 ms and the resident size four times a second, to see where time and memory go.
    bool trace = std::getenv("FW_BENCH_TRACE") != nullptr;
    double lastRssTrace = 0;
    // The textures uploaded when the resident peak last rose.
    double peakSeen = 0;
    std::vector<pf::ConcreteTexture::Uploaded> texturesAtPeak{};

    // The highest peak before a measurement of the benchmark's own (a full-screen test layer and its
    // pixels, which are not the game's memory) restarted the kernel's count.
    double peakBeforeMeasuring = 0;
    void measuring(const std::function<void()>& measure) {
        peakBeforeMeasuring = std::max(peakBeforeMeasuring, residentPeakMb());
        measure();
        std::ofstream("/proc/self/clear_refs") << "5";
    }
    double peak() const { return std::max(peakBeforeMeasuring, residentPeakMb()); }

    void notePeak() {
        const double peak = residentPeakMb();
        if (peak <= peakSeen) return;
        peakSeen = peak;
        texturesAtPeak = pf::ConcreteTexture::uploaded();
    }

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
        notePeak();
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
    // The game's own frame loop on a still screen for a span of wall time: frames drawn and CPU time
    // per second.
    void idle(const std::string& name, double seconds) {
        const int frames0 = app.framesDrawn();
        const double cpu0 = bench::processCpuMs(), wall0 = bench::nowMs();
        while (bench::nowMs() - wall0 < seconds * 1000) app.runOnce();
        const double wallS = (bench::nowMs() - wall0) / 1000;
        bench::report(name + ".idle_frames_drawn_per_s", (app.framesDrawn() - frames0) / wallS, "frames/s");
        bench::report(name + ".idle_cpu_ms_per_s", (bench::processCpuMs() - cpu0) / wallS, "ms/s");
        last = bench::nowMs();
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
    AnalyticsModel::transport = [](const std::string&) {};
    pf::setLogQuiet(true);
    if (std::getenv("FW_BENCH_TRACE")) {
        pf::setLogHook([start](const std::string& line) {
            std::fprintf(stderr, "%8.1f ms  %s\n", bench::nowMs() - start, line.c_str());
        });
    }
    pf::RatePrompt::instance().setDialog(nullptr);

    pf::ApplicationOptions options;
    options.headless = true;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    {
        pf::Application app(options);
        // The entry's own start-up steps, headless and with the road's seed.
        const Startup::Result started =
            Startup::run({.stageWidth = 720, .stageHeight = 1280, .withSoundDevice = false, .seed = 4});
        app.stage().setStageSize(Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT);
        // Load steps that reached full progress before the lobby: each waited its designed end delay.
        int stepEnds = 0;
        auto stepEnded = GameAssets::s_progress.add([&stepEnds](double ratio) {
            if (ratio == 1.0 && !(Game::instance && Game::instance->lobbyShownAt > 0)) ++stepEnds;
        });
        app.start([] { return std::make_shared<Game>(); });

        Road road{app, start};
        const bool reached = road.until([] { return Game::instance && Game::instance->lobbyShownAt > 0; }, 30);
        stepEnded->dispose();
        const double lobbyS = reached ? (bench::nowMs() - start) / 1000.0 : -1;
        bench::report("startup.lobby_s", lobbyS, "s");
        // The login's designed one-second wait is not work.
        bench::report("startup.work_s", reached ? lobbyS - 1.0 : -1, "s");
        // The road's designed waits: the login's and the end delay of every load step on the way.
        const double designedS = Model::USER_DATA_DELAY + stepEnds * GameAssets::STEP_END_DELAY;
        bench::report("startup.designed_wait_s", reached ? designedS : -1, "s");
        bench::report("startup.work_less_designed_s", reached ? lobbyS - designedS : -1, "s");

        if (!reached) stopped("before the lobby");
        road.wait(1.5);
        if (reached) {
            road.measuring([&app] { bench::reportAgainstFill(app, "lobby", "frame_ms", [&app] { app.step(1.0 / 60.0); }); });
            road.wait(1.0);
            road.idle("lobby", 10);
        }
        bool completed = false;
        bool idled = false;
        if (reached && Lobby::instance) {
            road.tap(*Lobby::instance->brisko->playCostBtn);
            road.until([] { return Game::instance->currentScreenName() == "level" && !Game::instance->sliding(); }, 30);
            PuzzleLayout* board = PuzzleLayout::instance;
            auto slot = Model::instance->level->s_puzzle_complete.add([&completed] { completed = true; });
            for (int taps = 0; board && !completed && taps < 200; ++taps) {
                if (!road.until([board] { return board->pointAndClick().nextPiece && !board->pointAndClick().briskoFlying && !PieceCluster::moving; }, 5)) break;
                if (!idled) {
                    // The first waiting piece, once the board's gauge has settled.
                    idled = true;
                    road.wait(2.0);
                    road.measuring([&app] { bench::reportFill(app, "board", [&app] { app.step(1.0 / 60.0); }); });
                    road.idle("board", 10);
                }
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
        bench::report("road.peak_rss_mb", completed && back ? road.peak() : -1, "MB");
        if (const char* peakFile = std::getenv(kPeakFileVariable); peakFile && completed && back) {
            std::ofstream out(peakFile);
            out << road.peak() << "\n";
            for (const auto& t : road.texturesAtPeak)
                out << t.width << " " << t.height << " " << t.channels << " " << t.renderTarget << "\n";
        }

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

// Draws each texture once over the whole back buffer with the game's texture program, sampled as
// the game samples its pictures, first without blending (as opaque art is drawn) and then blended.
void drawEachOnce(const std::vector<GLuint>& textures) {
    const auto& program = pf::ShaderProgram::texture();
    if (!program->use()) return;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(program->uniformLocation("u_mvp"), 1, GL_FALSE, identity);
    const float corners[] = {-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const uint16_t quad[] = {0, 1, 2, 0, 2, 3};
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (GLuint i : {0u, 1u, 2u}) glEnableVertexAttribArray(i);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), corners);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), corners + 2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, white);
    for (const bool blended : {false, true}) {
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        for (GLuint name : textures) {
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, quad);
        }
    }
    glFinish();
}

// The floor of the driver: a bare context of the road's size in a process of its own, with the
// textures that were uploaded at the road's peak uploaded again (blank), and one frame drawn.
void runFloor(const std::string& peakFile) {
    std::ifstream in(peakFile);
    double roadPeak = 0;
    in >> roadPeak;
    std::vector<pf::ConcreteTexture::Uploaded> textures;
    pf::ConcreteTexture::Uploaded t{};
    while (in >> t.width >> t.height >> t.channels >> t.renderTarget) textures.push_back(t);
    pf::setLogQuiet(true);
    pf::ApplicationOptions options;
    options.headless = true;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    pf::Application app(options);
    std::vector<GLuint> names, framebuffers, renderbuffers;
    for (const auto& u : textures) {
        std::vector<uint8_t> blank(static_cast<size_t>(u.width) * u.height * u.channels, 0);
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const GLenum format = u.channels == 3 ? GL_RGB : GL_RGBA;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, format, u.width, u.height, 0, format, GL_UNSIGNED_BYTE, blank.data());
        names.push_back(name);
        if (u.renderTarget) {
            GLuint fb = 0, rb = 0;
            glGenFramebuffers(1, &fb);
            glBindFramebuffer(GL_FRAMEBUFFER, fb);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
            glGenRenderbuffers(1, &rb);
            glBindRenderbuffer(GL_RENDERBUFFER, rb);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, u.width, u.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
            glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            framebuffers.push_back(fb);
            renderbuffers.push_back(rb);
        }
    }
    glFinish();
    app.requestFrame();
    app.step(0);
    app.present();
    const double floor = residentPeakMb();
    bench::report("road.rss_floor_mb", floor, "MB");
    bench::report("road.rss_over_floor", floor > 0 ? roadPeak / floor : 0, "ratio");
    drawEachOnce(names);
    const double drawnFloor = residentPeakMb();
    bench::report("road.rss_floor_drawn_mb", drawnFloor, "MB");
    bench::report("road.rss_over_drawn_floor", drawnFloor > 0 ? roadPeak / drawnFloor : 0, "ratio");
    glDeleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
    glDeleteRenderbuffers(static_cast<GLsizei>(renderbuffers.size()), renderbuffers.data());
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    pf::setLogQuiet(false);
}

// Runs this program again for this benchmark only, with one more variable, and waits for it.
bool runChild(const std::string& variable) {
    char self[] = "/proc/self/exe";
    char name[] = "startup";
    char* argv[] = {self, name, nullptr};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind(std::string(kStartedVariable) + "=", 0) != 0 && entry.rfind(std::string(kFloorVariable) + "=", 0) != 0)
            env.push_back(*e);
    }
    env.push_back(const_cast<char*>(variable.c_str()));
    env.push_back(nullptr);
    std::fflush(stdout);
    pid_t child = 0;
    if (posix_spawn(&child, self, nullptr, nullptr, argv, env.data()) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

FW_BENCH("startup") {
    if (std::getenv(kFloorVariable)) {
        if (const char* peakFile = std::getenv(kPeakFileVariable)) runFloor(peakFile);
        return;
    }
    if (const char* started = std::getenv(kStartedVariable)) {
        runRoad(std::strtod(started, nullptr));
        return;
    }
    // The parent: the same program, asked for this benchmark only; its figures go to our output.
    const std::string peakFile =
        (std::filesystem::temp_directory_path() / ("fw-bench-road-peak-" + std::to_string(::getpid()))).string();
    ::setenv(kPeakFileVariable, peakFile.c_str(), 1);
    if (!runChild(std::string(kStartedVariable) + "=" + std::to_string(bench::nowMs())))
        std::fprintf(stderr, "startup: the road's process failed\n");
    else if (!std::filesystem::exists(peakFile))
        std::fprintf(stderr, "startup: the road left no peak, so the floor is not measured\n");
    else if (!runChild(std::string(kFloorVariable) + "=1"))
        std::fprintf(stderr, "startup: the floor's process failed\n");
    ::unsetenv(kPeakFileVariable);
    std::filesystem::remove(peakFile);
}
