#pragma once
// The base of the root view. It checks the classes it is given, creates the model, runs the main
// load step and the start-up hooks in a fixed order, builds the lobby and the level screen once,
// registers them by name and switches between them with a vertical slide. The display list builds
// the one root view at start-up; it lives for the whole run, as do the model and the screens.
#include "engine/model/BaseGameModel.h"
#include "engine/physics/BaseGamePhysics.h"
#include "engine/utils/Animator.h"
#include "engine/view/BaseGameLevel.h"
#include "engine/view/BaseGameLobby.h"
#include "engine/view/GameClass.h"
#include "platform/display/Sprite.h"
#include "platform/ui/ScreenNavigator.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pf {
class PictureHandOver;
class Tween;
}

class BaseGame : public pf::Sprite {
public:
    static constexpr const char* SCREEN_LOBBY = "lobby";
    static constexpr const char* SCREEN_LEVEL = "level";
    static constexpr const char* SCREEN_LEVEL_SELECTOR = "levelSelector";

    // Events raised on the screens themselves when a slide starts and ends.
    static constexpr const char* TRANSITION_OUT_START = "transitionOutStart";
    static constexpr const char* TRANSITION_IN_START = "transitionInStart";
    static constexpr const char* TRANSITION_IN_COMPLETE = "transitionInComplete";

    // Seconds a screen switch slides.
    static constexpr double SLIDE_TIME = 0.5;

    // Throws std::logic_error ("_model must extend BaseGameModel", ...) when a class does not name
    // the expected base as its direct base; nothing is created after a failed check.
    BaseGame(GameClass<BaseGameModel> modelClass, GameClass<BaseGameLobby> lobbyClass,
             GameClass<BaseGameLevel> levelClass, GameClass<pf::DisplayObject> levelSelectorClass = {},
             std::shared_ptr<BaseGamePhysics> physics = nullptr);
    ~BaseGame() override;

    // The screen switch: the first call only shows the screen, a call for the current screen raises
    // "transitionInComplete" on it, any other slides both screens over SLIDE_TIME seconds. A switch
    // while a slide runs first finishes that slide at once, with its end places and events.
    void showScreen(const std::string& name);
    bool isInLobby() const { return currentScreen && *currentScreen == SCREEN_LOBBY; }

    // Starts the main load step on a new main asset manager; the root view calls it once the
    // preloader is shown.
    void loadAssets();

    // Stores and adds a screen as the top child (replacing a screen of that name in the register).
    void addScreen(const std::string& name, const std::shared_ptr<pf::DisplayObject>& screen);
    std::shared_ptr<pf::DisplayObject> screen(const std::string& name) const;
    const std::optional<std::string>& currentScreenName() const { return currentScreen; }
    // Whether a screen slide is running.
    bool sliding() const { return static_cast<bool>(slide_); }

    std::shared_ptr<BaseGameModel> model;
    std::shared_ptr<BaseGameLobby> lobby;
    std::shared_ptr<BaseGameLevel> level;
    // A screen navigator that is never given a screen or shown; the root view may attach to it.
    std::shared_ptr<pf::ScreenNavigator> screenNavigator;
    std::shared_ptr<BaseGamePhysics> physics;

    // Pictures of the main files that the root view started decoding before the main step: the main
    // manager that loadAssets creates takes them over (PictureHandOver.h), so they are not decoded
    // twice. Null when the root view starts none, and again once loadAssets has handed them on.
    std::shared_ptr<pf::PictureHandOver> mainPicturesAhead;

    // The settings of the main asset manager that loadAssets creates.
    double c_assetsScaleFactor = 1.0;
    bool c_assetsUseMipMaps = false;

protected:
    // Hooks for the root view, in the order they run.
    virtual void enqueueMainAssets() {}
    virtual void initModel() {}
    virtual void initUnderUI() {}
    virtual void initOverUI();

    // Completion of the main load step: builds the screens now or once the user data is ready,
    // then runs initModel.
    void assetsLoadingComplete();
    // Builds, registers and shows the screens; runs once.
    void gameReady();

    void onStartLevel(int levelId);
    void onGotoLobby();
    void onGotoLevelSelector();

    std::optional<std::string> currentScreen;
    GameClass<BaseGameLobby> lobbyClass;
    GameClass<BaseGameLevel> levelClass;
    GameClass<pf::DisplayObject> levelSelectorClass;

private:
    struct SlideState;
    void finishSlide();

    Animator animator_;
    std::vector<std::pair<std::string, std::shared_ptr<pf::DisplayObject>>> screens_;
    std::shared_ptr<SlideState> slide_;
    bool gameReadyDone_ = false;
};
