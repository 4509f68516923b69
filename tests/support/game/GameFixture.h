#pragma once
// A headless whole game: the real root view on the shared headless stage, started from a storage
// folder of its own (fresh unless asked to keep it), with a seeded random source, the fake clock and
// analytics captured instead of sent. It runs the entry's start-up steps (screen ratio, layout
// constants, advert controller, seed) and tears every shared registry down again at the end.
#include "HeadlessStage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Game;
class Model;
namespace pf {
class DisplayObject;
}

// The window the game opens, in pixels (a tablet's 480 by 640, a tall phone's 360 by 780).
struct GameWindow {
    int width = 720;
    int height = 1280;
};

// The three screen shapes every look is checked at: the design's 9:16, a 4:3 tablet (the design
// cropped top and bottom) and a 9:19.5 phone (bars above and below the design).
struct ScreenShape {
    const char* name;
    GameWindow window;
};
inline constexpr ScreenShape SCREEN_SHAPES[] = {{"9:16", {360, 640}}, {"4:3", {480, 640}}, {"9:19.5", {360, 780}}};

// A storage folder for one test under the system's temporary folder, named by the test and this
// process, so tests running side by side never share a save.
std::string testFolder(const std::string& name);

class GameFixture {
public:
    using Window = GameWindow;

    struct Options {
        // Without a seed the launch picks its own, as the game does.
        std::optional<uint64_t> seed = 1;
        // Empty the storage folder first.
        bool fresh = true;
        // The window in pixels; the 720 by 1280 design space is scaled to it.
        int windowWidth = 720;
        int windowHeight = 1280;
    };

    // Starts the game on storage `folder`.
    GameFixture(const std::string& folder, const Options& options);
    explicit GameFixture(const std::string& folder, std::optional<uint64_t> seed = 1, bool fresh = true, Window window = {})
        : GameFixture(folder, Options{.seed = seed, .fresh = fresh, .windowWidth = window.width, .windowHeight = window.height}) {}
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    HeadlessStage& stage() { return *stage_; }
    Game& game();
    Model& model();

    // Runs frames until done() holds or maxSeconds of game time have passed; answers done().
    bool runUntil(const std::function<bool()>& done, double maxSeconds);
    // Waits until the lobby is shown and its preloader has begun to fade.
    bool waitForLobby(double maxSeconds = 15);
    // Waits for the current screen to be `name` with no slide running.
    bool waitForScreen(const std::string& name, double maxSeconds = 10);
    // Starts a free-drag puzzle of the catalogue through the running puzzle's loadPuzzle (the lobby
    // starts only the point-and-click mode) and waits until the level screen has slid in and the
    // board's spread is over. Answers whether the board is ready for play.
    struct FreeDragStart {
        int puzzleId = 1;
        int pieces = 24;
        bool tray = false;
        bool rotation = false;
    };
    bool startFreeDrag(const FreeDragStart& start);
    // A tap at the centre of o as it stands on the stage.
    void tap(const pf::DisplayObject& o);
    void tapAt(double x, double y) { stage_->tap(x, y); }
    // Seconds of game time since the fixture started.
    double elapsed() const;

    // Analytics requests the game tried to send, and the log lines written.
    std::vector<std::string> sentUrls;
    std::vector<std::string> logs;
    bool logged(const std::string& part) const;

    std::string folder;
    // The random seed the launch used.
    uint64_t seed = 0;

private:
    std::unique_ptr<HeadlessStage> stage_;
    struct Entry;
    std::unique_ptr<Entry> entry_;
};
