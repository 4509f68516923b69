/*
 * Drives the start-up and the screen switches of the root view. The constructor checks the classes
 * and creates the model; loadAssets fills the main asset manager, and its completion leads to
 * gameReady at once or when the model reports its user data. gameReady builds the screens, and
 * from then on model signals arrive at showScreen, which slides the old and new screen with two
 * tweens. The running slide lives in slide_, so that a further switch can complete it through
 * finishSlide before starting its own.
 */
#include "engine/view/BaseGame.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Stage.h"

#include <stdexcept>

// One running slide: both screens, their tweens, and which of its events have been raised, so a
// later switch can finish it exactly.
struct BaseGame::SlideState {
    std::shared_ptr<pf::DisplayObject> out;
    std::shared_ptr<pf::DisplayObject> in;
    // Where the leaving screen ends, one screen height above or below; finishSlide puts it there
    // when the tween is cut short.
    double outEndY = 0;
    std::shared_ptr<pf::Tween> outTween;
    std::shared_ptr<pf::Tween> inTween;
    bool outStarted = false;
    bool inStarted = false;
    // The leaving screen's tween has completed and hidden it, so finishSlide need not hide it
    // again.
    bool outDone = false;
};

namespace {
// A text search: the expected name may stand anywhere in the given one, so a namespace in front is
// accepted.
void requireBase(const std::string& directBaseName, const char* base, const char* message) {
    if (directBaseName.find(base) == std::string::npos) throw std::logic_error(message);
}
}  // namespace

BaseGame::BaseGame(GameClass<BaseGameModel> modelClass, GameClass<BaseGameLobby> lobbyClass_,
                   GameClass<BaseGameLevel> levelClass_, GameClass<pf::DisplayObject> levelSelectorClass_,
                   std::shared_ptr<BaseGamePhysics> physics_) {
    setAlpha(0.999);
    physics = std::move(physics_);
    // All three names are checked before the model is created, so a wrong class leaves nothing
    // half built.
    requireBase(modelClass.directBaseName, "BaseGameModel", "_model must extend BaseGameModel");
    requireBase(lobbyClass_.directBaseName, "BaseGameLobby", "_lobbyClass must extend BaseGameLobby");
    requireBase(levelClass_.directBaseName, "BaseGameLevel", "_levelClass must extend BaseGameLevel");
    model = modelClass.create ? modelClass.create() : nullptr;
    if (!model) throw std::logic_error("_model must extend BaseGameModel");
    lobbyClass = std::move(lobbyClass_);
    levelClass = std::move(levelClass_);
    levelSelectorClass = std::move(levelSelectorClass_);
    // The lobby and level selector signals are connected later, in gameReady, once their screens
    // exist.
    model->s_level_start.add(this, &BaseGame::onStartLevel);
}

// The arrival callback of a slide holds a plain pointer to this view, so the tweens must leave the
// clock before the view goes. The model is shared and may outlive the view, hence the
// disconnecting.
BaseGame::~BaseGame() {
    if (slide_) {
        pf::Juggler::main().remove(slide_->outTween.get());
        pf::Juggler::main().remove(slide_->inTween.get());
    }
    if (model) {
        model->s_level_start.remove(this, &BaseGame::onStartLevel);
        model->go_to_lobby.remove(this, &BaseGame::onGotoLobby);
        model->go_to_level_selector.remove(this, &BaseGame::onGotoLevelSelector);
        model->s_userDataReady.remove(this, &BaseGame::gameReady);
    }
}

// The level id plays no part in the switch; the signal just brings up the level screen.
void BaseGame::onStartLevel(int) { showScreen(SCREEN_LEVEL); }
void BaseGame::onGotoLobby() { showScreen(SCREEN_LOBBY); }
void BaseGame::onGotoLevelSelector() { showScreen(SCREEN_LEVEL_SELECTOR); }

void BaseGame::loadAssets() {
    GameAssets::initAssetManager(c_assetsScaleFactor, c_assetsUseMipMaps);
    // Done before the queue is filled and processed, so the manager already holds the pictures
    // when loading starts.
    if (mainPicturesAhead) GameAssets::assets->takeHandOver(std::move(mainPicturesAhead));
    GameAssets::assets->queueComponentAssets([this] { enqueueMainAssets(); }, nullptr,
                                             [this] { assetsLoadingComplete(); });
    GameAssets::assets->processLoadQueue();
}

// With the user data present, the screens are built before initModel runs; otherwise initModel
// runs first and must not count on lobby or level. The listener is added before initModel, so a
// notice raised from inside it is still received.
void BaseGame::assetsLoadingComplete() {
    if (model->userDataReady) {
        gameReady();
    } else {
        model->s_userDataReady.add(this, &BaseGame::gameReady);
    }
    initModel();
}

void BaseGame::gameReady() {
    if (gameReadyDone_) {
        Logger::log("BaseGame: the screens are already built; a second user-data notice is ignored");
        return;
    }
    // Set before the building starts, so a notice raised by one of the hooks or screens below
    // cannot build them twice.
    gameReadyDone_ = true;
    // Children are stacked in the order they are added: what this hook adds to the view lies
    // beneath the screens, what initOverUI adds lies above them.
    initUnderUI();
    lobby = lobbyClass.create ? lobbyClass.create() : nullptr;
    level = levelClass.create ? levelClass.create() : nullptr;
    screenNavigator = std::make_shared<pf::ScreenNavigator>();
    if (lobby) addScreen(SCREEN_LOBBY, lobby);
    if (level) addScreen(SCREEN_LEVEL, level);
    if (levelSelectorClass.create) {
        if (auto selector = levelSelectorClass.create()) {
            addScreen(SCREEN_LEVEL_SELECTOR, selector);
            model->go_to_level_selector.add(this, &BaseGame::onGotoLevelSelector);
        }
    }
    model->go_to_lobby.add(this, &BaseGame::onGotoLobby);
    // No screen is current yet, so this shows the lobby without a slide and hides the others.
    showScreen(SCREEN_LOBBY);
    initOverUI();
}

void BaseGame::initOverUI() {
    // The debug picture goes on the stage instead of this view, and is skipped while the view has
    // no stage. An override has to call this version to keep it.
    if (physics && physics->bitmapDebug) {
        if (pf::Stage* s = stage()) s->addChild(physics->bitmapDebug);
    }
}

// A replaced screen keeps its place in the register, which matters because showScreen takes the
// slide direction from that order.
void BaseGame::addScreen(const std::string& name, const std::shared_ptr<pf::DisplayObject>& screen) {
    if (!screen) return;
    bool replaced = false;
    for (auto& entry : screens_) {
        if (entry.first == name) {
            entry.second = screen;
            replaced = true;
        }
    }
    if (!replaced) screens_.emplace_back(name, screen);
    addChild(screen);
}

std::shared_ptr<pf::DisplayObject> BaseGame::screen(const std::string& name) const {
    for (const auto& entry : screens_) {
        if (entry.first == name) return entry.second;
    }
    return nullptr;
}

void BaseGame::showScreen(const std::string& name) {
    auto target = screen(name);
    if (!target) {
        Logger::log("BaseGame: no screen is registered as \"" + name + "\"");
        return;
    }
    if (!currentScreen) {
        currentScreen = name;
        for (const auto& entry : screens_) entry.second->setVisible(entry.first == name);
        return;
    }
    if (name == *currentScreen) {
        // A slide towards this screen that is still running ends now and delivers its arrival.
        if (slide_) {
            finishSlide();
        } else {
            target->dispatchEventWith(TRANSITION_IN_COMPLETE);
        }
        return;
    }
    if (slide_) finishSlide();

    auto old = screen(*currentScreen);
    // The screen registered earlier lies above. From lobby to level direction stays -1: the level
    // starts at +h and the lobby leaves to -h, both moving up. On the way back direction is 1 and
    // both move down.
    int direction = -1;
    for (const auto& entry : screens_) {
        if (entry.second == old) break;
        if (entry.second == target) {
            direction = 1;
            break;
        }
    }
    const double h = Tools::SCREEN_HEIGHT;
    target->setY(-direction * h);
    target->setVisible(true);
    // Changes when the slide begins, so isInLobby already answers for the destination while the
    // screens are moving.
    currentScreen = name;
    if (!old) return;

    auto state = std::make_shared<SlideState>();
    state->out = old;
    state->in = target;
    state->outEndY = direction * h;
    slide_ = state;
    // The state owns the tweens and the tweens own the callbacks, so a shared pointer in the
    // callbacks would form a cycle. Once the state is dropped, a late callback finds nothing and
    // does nothing.
    std::weak_ptr<SlideState> weak = state;

    pf::TweenOptions outOptions;
    outOptions.transition = "easeInOut";
    outOptions.onStart = [weak] {
        if (auto s = weak.lock()) {
            s->outStarted = true;
            s->out->dispatchEventWith(TRANSITION_OUT_START);
        }
    };
    outOptions.onComplete = [weak] {
        if (auto s = weak.lock()) {
            s->outDone = true;
            Tools::setVisible(s->out, false);
        }
    };
    pf::TweenOptions inOptions;
    inOptions.transition = "easeInOut";
    inOptions.onStart = [weak] {
        if (auto s = weak.lock()) {
            s->inStarted = true;
            s->in->dispatchEventWith(TRANSITION_IN_START);
        }
    };
    inOptions.onComplete = [this, weak] {
        if (auto s = weak.lock()) {
            // Cleared before the event, so a listener that switches screens again starts a new
            // slide instead of finishing this one. The comparison keeps a newer slide from being
            // cleared.
            if (slide_ == s) slide_.reset();
            s->in->dispatchEventWith(TRANSITION_IN_COMPLETE);
        }
    };
    pf::Juggler& clock = pf::Juggler::main();
    auto outTween = clock.tween(old, SLIDE_TIME, std::move(outOptions));
    outTween->moveToY(state->outEndY);
    state->outTween = outTween;
    auto inTween = clock.tween(target, SLIDE_TIME, std::move(inOptions));
    inTween->moveToY(0);
    state->inTween = inTween;
}

// Completes the running slide in the order of a normal one: the start events not yet raised, the
// end places, then the arrival. Does nothing when no slide runs.
void BaseGame::finishSlide() {
    // The state is taken out of slide_ first, so a listener that calls showScreen from one of the
    // events below does not finish the same slide twice.
    auto s = std::move(slide_);
    slide_.reset();
    if (!s) return;
    pf::Juggler& clock = pf::Juggler::main();
    // With the tweens off the clock, nothing moves the screens away from the end places set below.
    clock.remove(s->outTween.get());
    clock.remove(s->inTween.get());
    if (!s->outStarted) s->out->dispatchEventWith(TRANSITION_OUT_START);
    if (!s->inStarted) s->in->dispatchEventWith(TRANSITION_IN_START);
    s->out->setY(s->outEndY);
    if (!s->outDone) s->out->setVisible(false);
    s->in->setY(0);
    s->in->dispatchEventWith(TRANSITION_IN_COMPLETE);
}
