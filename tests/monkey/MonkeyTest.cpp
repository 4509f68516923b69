// A monkey over the whole game: the real game started headless, then a seeded stream of random
// taps, drags, long presses, back steps, key presses and trips to the background, spread over
// every screen and popup it reaches (taps favour the buttons that would really take the touch, and
// the board's next cell, so it gets past the lobby and through puzzles), with the game clock
// running on between events, now in single frames, now in long hiccups. All along it checks:
// no uncaught error, coins and stars never negative, the save on disk always loads and holds the
// balance, the wait overlay never stays beyond its time-out, and the way back (close, leave, the
// back button) reaches the lobby from anywhere within a few steps.
//
// FW_MONKEY_SEED and FW_MONKEY_EVENTS choose the run (scripts/monkey runs long ones with a new seed
// each); a failure names its seed and event, so `FW_MONKEY_SEED=N` replays it exactly.
#include "game/GameFixture.h"

#include "engine/view/common/ButtonMechanic.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/AdMobManager.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SaveFile.h"
#include "game/model/SaveModel.h"
#include "game/view/Game.h"
#include "game/view/popups/Loading.h"
#include "game/view/popups/PopupConfirm.h"
#include "game/view/popups/Popups.h"
#include "game/view/common/PopupButton.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/Popup.h"
#include "platform/ads/AdPanel.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/UncaughtErrors.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

uint64_t numberFromEnvironment(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

// The wait overlay goes at the latest with the advert controller's load time-out; a little more
// for its fade and the frame it is noticed in.
constexpr double kOverlayLimitSeconds = AdMobManager::TIMEOUT + 2;
// Steps the way back may take from anywhere: a popup over a popup over the level screen, and the
// leave dialog.
constexpr int kBackSteps = 8;

class Monkey {
public:
    // The monkey's own random source, apart from the game's, which the fixture seeds with the same seed.
    Monkey(GameFixture& f, uint64_t seed) : f_(f), random_(seed ^ 0x6d6f6e6b6579ull) {}

    // Runs the events; answers "" when every invariant held, else what broke.
    std::string run(uint64_t events) {
        for (event_ = 0; event_ < events; ++event_) {
            act();
            pause();
            if (std::string broken = check(); !broken.empty()) return broken;
            if (event_ % 997 == 996) {
                if (std::string broken = backToLobby(); !broken.empty()) return broken;
            }
            // The game's log is shown only with a failure: its last lines are enough.
            if (f_.logs.size() > 2000) f_.logs.erase(f_.logs.begin(), f_.logs.end() - 100);
        }
        if (std::string broken = backToLobby(); !broken.empty()) return broken;
        // A long run that never left the lobby tried nothing: a picture that never loads, or a
        // start card that no tap gets through.
        if (events >= 5000 && levelEvents_ == 0) return "the monkey never reached the level screen";
        return "";
    }

    uint64_t event() const { return event_; }
    std::string tally() const {
        std::ostringstream out;
        out << "taps on buttons " << counts_[0] << ", taps anywhere " << counts_[1] << ", board cells " << counts_[2]
            << ", drags " << counts_[3] << ", long presses " << counts_[4] << ", back steps " << counts_[5]
            << ", keys " << counts_[6] << ", background trips " << counts_[7] << "; screens seen: lobby "
            << lobbyEvents_ << ", level " << levelEvents_ << ", with a popup " << popupEvents_
            << "; puzzles completed " << completed_ << "; uncaught errors " << errors_.size();
        return out.str();
    }

    // Uncaught errors the game reported, in order.
    std::vector<std::string> errors_;
    int completed_ = 0;

private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random_)); }
    bool chance(double p) { return uniform(0, 1) < p; }

    pf::Stage& stage() { return f_.stage().stage(); }

    // One frame that lasts the given seconds, as a slow device or a hiccup has it.
    void longFrame(double seconds) {
        f_.stage().setFrameMs(std::max(1, int(seconds * 1000)));
        f_.stage().step();
        f_.stage().setFrameMs(0);
    }

    // Objects that are on screen: visible up their whole chain, not faded out.
    static bool shown(const pf::DisplayObject& o) {
        for (const pf::DisplayObject* p = &o; p; p = p->parent()) {
            if (!p->visible() || p->alpha() <= 0.01) return false;
        }
        return o.stage() != nullptr;
    }

    // Buttons under o that would take a tap at their centre (nothing else lies over them there).
    void collectButtons(const pf::DisplayObject& o, std::vector<pf::Point>& out) {
        if (!o.visible() || !o.touchable()) return;
        if (dynamic_cast<const ButtonMechanic*>(&o) || dynamic_cast<const pf::AdPanel*>(o.parent())) {
            const pf::Rectangle b = o.bounds(&stage());
            const pf::Point centre(b.x + b.width / 2, b.y + b.height / 2);
            if (b.width > 0 && centre.x >= 0 && centre.x < 720 && centre.y >= 0 && centre.y < 1280 && shown(o)) {
                for (pf::DisplayObject* hit = stage().hitTest(centre); hit; hit = hit->parent()) {
                    if (hit == &o) {
                        out.push_back(centre);
                        break;
                    }
                }
            }
        }
        if (auto* container = dynamic_cast<const pf::DisplayObjectContainer*>(&o)) {
            for (int i = 0; i < container->numChildren(); ++i) collectButtons(*container->getChildAt(i), out);
        }
    }

    pf::Point randomPoint() { return pf::Point(uniform(0, 720), uniform(0, 1280)); }

    void act() {
        // On the board with nothing over it, taps go mostly to its cells, so puzzles get finished.
        const bool onBoard = PuzzleLayout::instance && PuzzleLayout::instance->pointAndClick().nextPiece && !PopupManager::isPopupShown() &&
                             Game::instance && Game::instance->currentScreenName() == "level";
        if (onBoard && chance(0.5)) {
            ++counts_[2];
            tapBoard();
            return;
        }
        const double pick = uniform(0, 1);
        if (pick < 0.40) {
            std::vector<pf::Point> buttons;
            collectButtons(stage(), buttons);
            ++counts_[0];
            const pf::Point at = buttons.empty() ? randomPoint() : buttons[size_t(below(int(buttons.size())))];
            f_.tapAt(at.x, at.y);
        } else if (pick < 0.55) {
            ++counts_[1];
            const pf::Point at = randomPoint();
            f_.tapAt(at.x, at.y);
        } else if (pick < 0.67) {
            ++counts_[2];
            tapBoard();
        } else if (pick < 0.75) {
            ++counts_[3];
            pf::Point at = randomPoint();
            f_.stage().press(at.x, at.y);
            for (int i = 0, n = 1 + below(5); i < n; ++i) {
                at = pf::Point(std::clamp(at.x + uniform(-200, 200), 0.0, 719.0), std::clamp(at.y + uniform(-200, 200), 0.0, 1279.0));
                f_.stage().move(at.x, at.y);
            }
            f_.stage().release(at.x, at.y);
        } else if (pick < 0.81) {
            ++counts_[4];
            const pf::Point at = randomPoint();
            f_.stage().press(at.x, at.y);
            longFrame(uniform(0.5, 1.5));
            f_.stage().release(at.x, at.y);
        } else if (pick < 0.86) {
            ++counts_[5];
            backStep();
        } else if (pick < 0.97) {
            ++counts_[6];
            pressKey();
        } else {
            ++counts_[7];
            pushAppEvent(SDL_APP_WILLENTERBACKGROUND);
            longFrame(uniform(0.1, 3));
            pushAppEvent(SDL_APP_DIDENTERFOREGROUND);
        }
    }

    // A tap on the board: mostly the waiting piece's own cell, so puzzles get finished.
    void tapBoard() {
        PuzzleLayout* board = PuzzleLayout::instance;
        if (!board || !board->pointAndClick().nextPiece || !Game::instance || Game::instance->currentScreenName() != "level") {
            const pf::Point at = randomPoint();
            f_.tapAt(at.x, at.y);
            return;
        }
        // A tap while the piece flies is ignored by the board: wait for it, as a player would.
        for (int i = 0; i < 60 && (board->pointAndClick().briskoFlying || PieceCluster::moving); ++i) f_.stage().step();
        if (!board->pointAndClick().nextPiece) return;
        const auto geometry = board->geometry();
        const int cell = chance(0.8) ? board->pointAndClick().nextPiece->pieceIndex : below(std::max(1, geometry.columns * geometry.rows));
        const auto centre = geometry.cellCentre(cell);
        const pf::Point at = board->localToGlobal(pf::Point(centre.x + uniform(-8, 8), centre.y + uniform(-8, 8)));
        f_.tapAt(at.x, at.y);
    }

    void pressKey() {
        static const SDL_Keycode keys[] = {SDLK_AC_BACK, SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_BACKSPACE,
                                           SDLK_a,       SDLK_c,      SDLK_d,     SDLK_s,      SDLK_1,
                                           SDLK_9,       SDLK_F1,     SDLK_LEFT,  SDLK_UP,     SDLK_TAB};
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = keys[below(int(std::size(keys)))];
        e.key.keysym.mod = Uint16(chance(0.2) ? KMOD_LCTRL : chance(0.2) ? KMOD_LSHIFT : KMOD_NONE);
        SDL_PushEvent(&e);
        f_.stage().step();
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }

    void pushAppEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        f_.stage().step();
    }

    // The game clock runs on: mostly a frame or a few, sometimes a long wait or a hiccup.
    void pause() {
        const double pick = uniform(0, 1);
        if (pick < 0.55) f_.stage().step();
        else if (pick < 0.85) f_.stage().step(2 + below(6));
        else if (pick < 0.95) longFrame(uniform(0.1, 0.6));
        else f_.stage().advance(uniform(0.5, 3));
    }

    // The top popup the manager shows, or null.
    static pf::DisplayObject* topPopup() {
        if (PopupManager::popups.empty()) return nullptr;
        return PopupManager::popups.back()->displayObject.get();
    }

    void tapObject(const pf::DisplayObject& o) {
        const pf::Rectangle b = o.bounds(&stage());
        f_.tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }

    // One step of the way back a player takes: the advert's close, the top popup's close (or its
    // leave, or its only way on), else the level screen's back button.
    void backStep() {
        if (auto panel = pf::AdPanel::current(); panel && shown(*panel) && panel->closeButton()) {
            tapObject(*panel->closeButton());
            return;
        }
        if (pf::DisplayObject* top = topPopup()) {
            if (auto* confirm = dynamic_cast<PopupConfirm*>(top); confirm && confirm->confirmBtn && shown(*confirm->confirmBtn)) {
                tapObject(*confirm->confirmBtn);
                return;
            }
            if (auto* popup = dynamic_cast<Popup*>(top); popup && popup->btn_x && shown(*popup->btn_x)) {
                tapObject(*popup->btn_x);
                return;
            }
            std::vector<pf::Point> buttons;
            collectButtons(*top, buttons);
            if (!buttons.empty()) f_.tapAt(buttons.front().x, buttons.front().y);
            return;  // an overlay without buttons goes by itself
        }
        if (Level::instance && Game::instance && Game::instance->currentScreenName() == "level" && !Game::instance->sliding() &&
            Level::instance->btn_back && shown(*Level::instance->btn_back)) {
            tapObject(*Level::instance->btn_back);
        }
    }

    static bool inLobby() {
        return Game::instance && Game::instance->currentScreenName() == "lobby" && !Game::instance->sliding() &&
               !PopupManager::isPopupShown() && !(pf::AdPanel::current() && shown(*pf::AdPanel::current()));
    }

    std::string backToLobby() {
        for (int step = 0; step < kBackSteps && !inLobby(); ++step) {
            backStep();
            f_.stage().advance(1.5);
        }
        if (inLobby()) return "";
        std::ostringstream why;
        why << "the way back did not reach the lobby in " << kBackSteps << " steps (screen "
            << (Game::instance ? Game::instance->currentScreenName().value_or("none") : "none") << ", popups shown "
            << PopupManager::popups.size() << ")";
        return why.str();
    }

    std::string check() {
        const double now = f_.elapsed();
        if (!errors_.empty()) return "uncaught error: " + errors_.front();
        const Model* model = Model::instance;
        if (!model || !model->player) return "the model is gone";
        if (model->player->coins < 0) return "coins below 0: " + std::to_string(model->player->coins);
        if (model->player->get_stars() < 0) return "stars below 0: " + std::to_string(model->player->get_stars());
        if (model->player->puzzlesComplete > completed_) completed_ = model->player->puzzlesComplete;

        // The wait overlay never outstays its time-out.
        const bool overlay = Popups::LOADING && PopupManager::containsPopup(Popups::LOADING.get());
        if (!overlay) overlaySince_ = -1;
        else if (overlaySince_ < 0) overlaySince_ = now, overlayClock_ = pf::Juggler::main().elapsedTime();
        else if (now - overlaySince_ > kOverlayLimitSeconds) {
            return "the wait overlay stayed up " + std::to_string(now - overlaySince_) + " s (advert loading " +
                   (AdMobManager::loading ? "yes" : "no") + ", its time-out " +
                   (pf::Juggler::main().containsTweens(AdMobManager::timer) ? "armed" : "not armed") + ", clock scale " + std::to_string(pf::Juggler::main().timeScale()) + ", animation clock ran " + std::to_string(pf::Juggler::main().elapsedTime() - overlayClock_) + " s)";
        }

        const std::string screen = Game::instance ? Game::instance->currentScreenName().value_or("") : "";
        if (PopupManager::isPopupShown()) ++popupEvents_;
        else if (screen == "lobby") ++lobbyEvents_;
        else if (screen == "level") ++levelEvents_;

        // The save on disk loads, as the player's id and balance.
        if (event_ % 50 == 0) {
            const auto bytes = pf::AppStorage::read(SaveModel::FILE_NAME);
            std::string why = "it is missing";
            const auto doc = bytes ? SaveFile::decode(*bytes, why) : std::nullopt;
            if (!doc) return "the save does not load: " + why;
            if ((*doc)["pid"] != model->saves->pid) return "the save holds another player";
            const auto coins = doc->value("settings", nlohmann::ordered_json::object()).value("coins", std::string());
            if (!coins.empty() && coins != std::to_string(model->player->coins)) {
                return "the save holds " + coins + " coins, the player " + std::to_string(model->player->coins);
            }
        }
        return "";
    }

    GameFixture& f_;
    std::mt19937_64 random_;
    uint64_t event_ = 0;
    double overlaySince_ = -1;
    double overlayClock_ = 0;
    int counts_[8] = {};
    long lobbyEvents_ = 0, levelEvents_ = 0, popupEvents_ = 0;
};

}  // namespace

TEST(Monkey, RandomInputOverTheWholeGameKeepsEveryInvariant) {
    const uint64_t seed = numberFromEnvironment("FW_MONKEY_SEED", 19);
    const uint64_t events = numberFromEnvironment("FW_MONKEY_EVENTS", 20000);
    std::printf("monkey seed %llu, %llu events\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(events));
    const auto started = std::chrono::steady_clock::now();
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("fw-monkey-" + std::to_string(::getpid()))).string();

    std::string broken;
    std::string tally;
    uint64_t at = 0;
    {
        // A small window: the game lays out the same 720 by 1280 design space, drawn with fewer pixels.
        GameFixture f(folder, {.seed = seed, .fresh = true, .windowWidth = 180, .windowHeight = 320});
        // The monkey looks at no pixels: frames run in full but are not drawn to the window.
        f.stage().app().setDrawsFrames(false);
        Monkey monkey(f, seed);
        auto previous = pf::UncaughtErrors::setHandler([&monkey](const pf::UncaughtError& e) {
            monkey.errors_.push_back(std::to_string(e.errorId) + " " + e.text + " (" + e.where + ")");
        });
        pf::AdPanel::install(f.stage().stage(), 720, 1280);
        ASSERT_TRUE(f.waitForLobby()) << "monkey seed " << seed << ": the lobby never came";
        broken = monkey.run(events);
        at = monkey.event();
        if (!broken.empty()) {
            std::printf("the game's last log lines:\n");
            for (size_t i = f.logs.size() > 40 ? f.logs.size() - 40 : 0; i < f.logs.size(); ++i) std::printf("  %s\n", f.logs[i].c_str());
        }
        tally = monkey.tally();
        pf::AdPanel::uninstall();
        pf::UncaughtErrors::setHandler(previous);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("monkey seed %llu: %s after %llu events in %.0f s; %s\n", static_cast<unsigned long long>(seed),
                broken.empty() ? "clean" : "FAILED", static_cast<unsigned long long>(at), seconds, tally.c_str());
    EXPECT_EQ(broken, "") << "monkey seed " << seed << " failed at event " << at << " (replay with FW_MONKEY_SEED=" << seed
                          << " FW_MONKEY_EVENTS=" << at + 1 << ")";
}
