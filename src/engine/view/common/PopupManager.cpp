/*
 * Keeps the lists of shown, waiting, stashed and leaving objects and makes the display match them.
 * pop, queue and remove edit the lists, and processPopups then restacks the container from the
 * shown list, placing the touch blocker and the darkening layer under the popups that need them.
 * The queue moves on one object at a time, when nothing is shown. All state is static, while the
 * one live instance serves as the container on the display, so it must be constructed before
 * anything can be shown.
 */
#include "engine/view/common/PopupManager.h"

#include "platform/display/Stage.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "engine/view/common/Popup.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Application.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

#include <algorithm>
#include <stdexcept>

// Ordered from bottom to top: the last record is the popup in front, and the one a tap on the
// blocker closes.
std::vector<PopupManager::Record> PopupManager::popups;
std::vector<PopupManager::Record> PopupManager::popupQueue;
std::vector<PopupManager::Record> PopupManager::popupQueueStash;
Signal0 PopupManager::s_queueEmpty;
double PopupManager::darkenQuadAlpha = 0.35;
// Set when the darkening layer starts to fade in and cleared when a pass finds no popup that wants
// it, so that pass knows it must cancel the fade-in first.
bool PopupManager::tweeningDarkenUp = false;
std::shared_ptr<pf::Image> PopupManager::bgClickBlocker;
std::shared_ptr<pf::Image> PopupManager::darkenQuad;
PopupManager* PopupManager::popupContainer = nullptr;

namespace {

constexpr double kCentreX = 360;
constexpr double kCentreY = 640;

std::shared_ptr<pf::Image> screenCover(double alpha) {
    auto img = GameAssets::image("bg_color_plain");
    img->readjustSize(Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT);
    img->setColor(0x000000);
    img->setAlpha(alpha);
    return img;
}

// The blocker and the darkening layer cover the whole window, the strips beyond the design space on
// a longer screen too, so the whole screen behind a popup darkens and a tap anywhere beside it counts.
void coverWindow(const pf::DisplayObjectContainer& container, pf::Image& layer) {
    const pf::Stage* stage = container.stage();
    if (!stage) return;
    // The container may be scaled or shifted within the window, so the window's corners are
    // converted to its coordinates. Without a stage the layer keeps its earlier size.
    const pf::Rectangle area = stage->windowArea();
    const pf::Point topLeft = container.globalToLocal(pf::Point(area.x, area.y));
    const pf::Point bottomRight = container.globalToLocal(pf::Point(area.right(), area.bottom()));
    layer.setPosition(topLeft.x, topLeft.y);
    layer.readjustSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

}  // namespace

PopupManager::PopupManager() {
    bgClickBlocker = screenCover(0.001);
    bgClickBlocker->addEventListener(pf::TouchEvent::TOUCH, &PopupManager::onBlockerTouch);
    darkenQuad = screenCover(0);
    // The darkening layer can lie above the blocker, so it must let touches through for the
    // blocker to receive them.
    darkenQuad->setTouchable(false);
    Tools::setImagePadding(*darkenQuad, 0.2, 0.2);
    if (!pf::Application::current())
        throw std::runtime_error("The display library must be initialised before the popup manager is instantiated");
    // Set last, so pop and queue keep refusing work until the layers exist.
    popupContainer = this;
}

// The manager lives for the run; when the application takes it down, the records and layers go with
// it, while the display list still exists, rather than with the program's static data at exit.
PopupManager::~PopupManager() {
    // An instance that a newer one has replaced must not clear the state the newer one uses.
    if (popupContainer != this) return;
    popupContainer = nullptr;
    popups.clear();
    popupQueue.clear();
    popupQueueStash.clear();
    exiting().clear();
    tweeningDarkenUp = false;
    bgClickBlocker.reset();
    darkenQuad.reset();
}

// Holds the objects whose exit animation is running. This list owns them meanwhile, as the
// animation's callback has only a weak pointer.
std::vector<PopupManager::ObjectPtr>& PopupManager::exiting() {
    static std::vector<ObjectPtr> list;
    return list;
}

bool PopupManager::containsPopup(const pf::DisplayObject* o) {
    return std::any_of(popups.begin(), popups.end(), [o](const Record& r) { return r->displayObject.get() == o; });
}

bool PopupManager::isQueued(const pf::DisplayObject* o) {
    return std::any_of(popupQueue.begin(), popupQueue.end(),
                       [o](const Record& r) { return r->displayObject.get() == o; });
}

// An object whose exit animation still runs is taken off at once, so that showing it again gives it
// its arrival (initPopup and the entry animation) instead of letting the exit hide a shown popup.
void PopupManager::stopExit(const ObjectPtr& o) {
    auto& list = exiting();
    auto it = std::find(list.begin(), list.end(), o);
    if (it == list.end()) return;
    list.erase(it);
    // With its tweens gone the exit callback does not run. Having no parent afterwards is what
    // makes processPopups treat the object as newly arriving.
    pf::Juggler::main().removeTweens(o);
    o->removeFromParent();
}

void PopupManager::pop(const ObjectPtr& o, int popAnim, bool darkenBG, bool isModal, bool pushToBack, int exitAnim) {
    if (!o) {
        Logger::log("[Error] PopupManager.pop without an object");
        return;
    }
    if (!popupContainer) {
        Logger::log("[Error] PopupManager.pop before the popup manager exists; nothing is shown");
        return;
    }
    // An object already shown keeps its place and its record; the codes and flags of this call are
    // ignored.
    if (containsPopup(o.get())) return;
    auto record = std::make_shared<PopupConfig>(o, popAnim, darkenBG, isModal, exitAnim);
    // The front of the list is the bottom of the stack, so the object goes under everything shown.
    if (pushToBack) popups.insert(popups.begin(), record);
    else popups.push_back(record);
    processPopups();
}

void PopupManager::queue(const ObjectPtr& o, int popAnim, bool darkenBG, bool isModal, int exitAnim, bool pushOnTop) {
    if (!o) {
        Logger::log("[Error] PopupManager.queue without an object");
        return;
    }
    if (!popupContainer) {
        Logger::log("[Error] PopupManager.queue before the popup manager exists; nothing is shown");
        return;
    }
    if (containsPopup(o.get()) || isQueued(o.get())) return;
    auto record = std::make_shared<PopupConfig>(o, popAnim, darkenBG, isModal, exitAnim);
    // With nothing shown there is nothing to wait for, so the object appears at once.
    if (popups.empty()) {
        popups.push_back(record);
        processPopups();
    } else if (pushOnTop) {
        // On top means first in the queue, not above the popups on screen: with A shown and B
        // waiting, C queued this way comes before B.
        popupQueue.insert(popupQueue.begin(), record);
    } else {
        popupQueue.push_back(record);
    }
}

// Moves at most one waiting record to the shown list and does not touch the display; remove calls
// processPopups right after it for that. When nothing waits either, listeners of s_queueEmpty are
// told.
void PopupManager::checkQueue() {
    if (!popups.empty()) return;
    if (!popupQueue.empty()) {
        popups.push_back(popupQueue.front());
        popupQueue.erase(popupQueue.begin());
    } else {
        s_queueEmpty.dispatch();
    }
}

void PopupManager::remove(const ObjectPtr& o, bool dispose, bool instant) {
    if (!o) {
        Logger::log("[Error] PopupManager.remove without an object");
        return;
    }
    // Ends a running entry animation, or an earlier exit together with its callback, so that a
    // second remove starts afresh and the object is listed as leaving only once.
    pf::Juggler::main().removeTweens(o);
    auto& list = exiting();
    list.erase(std::remove(list.begin(), list.end(), o), list.end());

    int exitAnim = 0;
    auto it = std::find_if(popups.begin(), popups.end(), [&](const Record& r) { return r->displayObject == o; });
    if (it != popups.end()) {
        // The record may also be in a snapshot that processPopups is walking. Emptying its object
        // makes that walk skip it, which erasing it from the list alone would not do.
        exitAnim = (*it)->exitAnim;
        (*it)->displayObject = nullptr;
        popups.erase(it);
    }
    // Taken before checkQueue, which may refill the list: it tells whether the next popup comes
    // from the queue or was already under this one.
    const bool emptyNow = popups.empty();
    checkQueue();
    const int index = processPopups();

    if (instant) {
        o->removeFromParent(dispose);
        return;
    }
    pf::DisplayObjectContainer* parent = o->parent();
    if (!parent) return;
    // If the queue supplied the next popup, the leaving object goes right beneath it: with the new
    // popup at index 3 it gets 2. Otherwise it leaves in front of whatever remains.
    if (emptyNow && index > 0) parent->setChildIndex(o, index - 1);
    else parent->setChildIndex(o, parent->numChildren() - 1);
    list.push_back(o);
    std::weak_ptr<pf::DisplayObject> weak = o;
    PopupConfig::runExitAnimation(o, exitAnim, [weak, dispose] {
        // The locked pointer keeps the object alive after the leaving list drops it, until
        // removeFromParent has returned.
        auto obj = weak.lock();
        if (!obj) return;
        auto& ex = exiting();
        ex.erase(std::remove(ex.begin(), ex.end(), obj), ex.end());
        obj->removeFromParent(dispose);
    });
}

// Rebuilds the stacking in three walks over the shown list: stop exits, announce arrivals, then
// add everything from bottom to top. Returns the container index of the topmost popup, or 0 when
// nothing is shown; remove uses it to place the leaving object.
int PopupManager::processPopups() {
    PopupManager* container = popupContainer;
    if (!container) return 0;
    pf::Juggler& juggler = pf::Juggler::main();
    int result = 0;
    bool anyModal = false, anyDarken = false;

    if (!popups.empty()) {
        // A snapshot, so that an initPopup that shows or removes popups cannot break the walk.
        const std::vector<Record> shown = popups;
        for (const Record& r : shown)
            if (r->displayObject) stopExit(r->displayObject);

        int topModal = -1, topDarken = -1;
        for (size_t i = 0; i < shown.size(); ++i) {
            const Record& r = shown[i];
            if (!r->displayObject) continue;
            // No parent means the object is arriving. Arrivals are all announced before the next
            // loop measures them, so a height changed in initPopup counts towards the scale.
            if (!r->displayObject->parent())
                if (auto* popup = dynamic_cast<Popup*>(r->displayObject.get())) popup->initPopup();
            // Later records overwrite earlier ones, leaving the topmost popup of each kind. For A
            // (modal, dark), B (modal) and C (neither) the order becomes darkening layer, A,
            // blocker, B, C.
            if (r->isModal) topModal = static_cast<int>(i);
            if (r->darkenBG) topDarken = static_cast<int>(i);
        }
        anyModal = topModal >= 0;
        anyDarken = topDarken >= 0;

        for (size_t i = 0; i < shown.size(); ++i) {
            const Record& r = shown[i];
            // A copy, so the object outlives its record being emptied during this step.
            const ObjectPtr o = r->displayObject;
            if (!o) continue;
            if (static_cast<int>(i) == topModal) {
                coverWindow(*container, *bgClickBlocker);
                container->addChild(bgClickBlocker);
            }
            if (static_cast<int>(i) == topDarken) {
                coverWindow(*container, *darkenQuad);
                container->addChild(darkenQuad);
                // The window's bars beyond the design space darken with it.
                if (pf::Stage* stage = container->stage()) stage->addBarsCover(darkenQuad);
                // A fade-out may still be running, and its callback would take the layer off the
                // display, so it is cancelled before the fade-in starts.
                juggler.removeTweens(darkenQuad);
                juggler.tween(darkenQuad, 0.2)->fadeTo(darkenQuadAlpha);
                tweeningDarkenUp = true;
            }
            const pf::Stage* stage = container->stage();
            const double s = stage ? PopupConfig::popScaleOf(*o, stage->visibleArea()) : PopupConfig::popScaleOf(*o);
            // Only arrivals are centred, scaled and animated; an object already on the display
            // keeps its position and any running tween.
            if (!o->parent()) {
                juggler.removeTweens(o);
                o->setPosition(kCentreX, kCentreY);
                PopupConfig::runEntryAnimation(o, r->popAnim, s);
                // The entry is used up: if the object leaves the display while its record stays
                // listed, the next pass shows it without animation.
                r->popAnim = 0;
            }
            container->addChild(o);
            result = container->getChildIndex(o);
        }
    }

    if (!anyModal && bgClickBlocker) bgClickBlocker->removeFromParent();
    if (!anyDarken && darkenQuad) {
        if (tweeningDarkenUp) {
            juggler.removeTweens(darkenQuad);
            tweeningDarkenUp = false;
        }
        // Later passes leave a running fade-out alone rather than starting it again from the
        // beginning.
        if (!juggler.containsTweens(darkenQuad)) {
            pf::TweenOptions options;
            std::weak_ptr<pf::Image> layer = darkenQuad;
            options.onComplete = [layer] {
                if (auto l = layer.lock()) l->removeFromParent();
            };
            juggler.tween(darkenQuad, 0.25, std::move(options))->fadeTo(0);
        }
    }
    return result;
}

void PopupManager::onBlockerTouch(pf::Event& event) {
    auto* touchEvent = pf::TouchEvent::from(event);
    if (!touchEvent || !bgClickBlocker) return;
    // Reacts to the start of a touch only, so moving or lifting the finger does not close a second
    // popup.
    if (!touchEvent->getTouch(bgClickBlocker.get(), pf::TouchPhase::BEGAN)) return;
    closeTopPopup();
}

void PopupManager::closeTopPopup() {
    if (popups.empty() || !popups.back()->displayObject) return;
    // Goes through onClose, so a popup that may not be closed stays. Objects that are not a Popup
    // ignore the tap.
    if (auto* popup = dynamic_cast<Popup*>(popups.back()->displayObject.get())) popup->onClose();
}

void PopupManager::updateExitAnim(const pf::DisplayObject* o, int exitAnim) {
    for (const Record& r : popups)
        if (r->displayObject.get() == o) {
            // Takes effect at removal, when remove reads the code. Objects still waiting in the
            // queue are not searched.
            r->exitAnim = exitAnim;
            return;
        }
}

void PopupManager::removeQueue(const pf::DisplayObject* o) {
    removeQueueIf([o](const pf::DisplayObject& d) { return &d == o; });
}

void PopupManager::removeQueueIf(const std::function<bool(const pf::DisplayObject&)>& match) {
    // Affects waiting objects only, not shown or stashed ones. The match function must not change
    // the queue, which is being walked here.
    popupQueue.erase(std::remove_if(popupQueue.begin(), popupQueue.end(),
                                    [&](const Record& r) { return r->displayObject && match(*r->displayObject); }),
                     popupQueue.end());
}

void PopupManager::pushQueue() {
    // Appended, so several calls in a row gather their queues in the stash in order.
    popupQueueStash.insert(popupQueueStash.end(), popupQueue.begin(), popupQueue.end());
    popupQueue.clear();
}

void PopupManager::popQueue(bool process) {
    // Stashed records go behind those queued meanwhile: with A and B stashed and C queued since,
    // the order is C, A, B.
    popupQueue.insert(popupQueue.end(), popupQueueStash.begin(), popupQueueStash.end());
    popupQueueStash.clear();
    if (process) checkQueue();
}

void PopupManager::resetForTests() {
    pf::Juggler& juggler = pf::Juggler::main();
    for (const Record& r : popups)
        if (r->displayObject) {
            // Tweens go first, so no completion callback runs on an object that has been cleared
            // away.
            juggler.removeTweens(r->displayObject);
            r->displayObject->removeFromParent();
        }
    for (const ObjectPtr& o : exiting()) {
        juggler.removeTweens(o);
        o->removeFromParent();
    }
    exiting().clear();
    popups.clear();
    popupQueue.clear();
    popupQueueStash.clear();
    tweeningDarkenUp = false;
    for (auto* layer : {&bgClickBlocker, &darkenQuad})
        if (*layer) {
            juggler.removeTweens(*layer);
            (*layer)->removeFromParent();
            // Only the constructor creates the layers, so a new manager is needed before popups
            // are shown again.
            layer->reset();
        }
}
