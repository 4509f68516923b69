#pragma once
// Shows, queues and removes popups above the game's screens: the shown list (bottom to top), a
// waiting queue and a stash for it, a nearly invisible modal blocker under the top-most modal object
// and a darkening layer under the top-most darkening object. The application creates one instance
// above its screens once the display list runs and keeps it for the run; everything else uses the
// static operations. Any display object can be shown; a Popup also gets initPopup when it arrives and
// onClose for a tap beside it.
#include "engine/view/common/PopupConfig.h"
#include "platform/display/Sprite.h"
#include "signals/Signal0.h"

#include <functional>
#include <memory>
#include <vector>

namespace pf {
class Event;
class Image;
}  // namespace pf

class PopupManager : public pf::Sprite {
public:
    using Record = std::shared_ptr<PopupConfig>;
    using ObjectPtr = std::shared_ptr<pf::DisplayObject>;

    // Throws std::runtime_error when the display list does not run yet.
    PopupManager();
    ~PopupManager() override;

    static std::vector<Record> popups;
    static std::vector<Record> popupQueue;
    static std::vector<Record> popupQueueStash;
    static Signal0 s_queueEmpty;
    static double darkenQuadAlpha;
    static bool tweeningDarkenUp;
    static std::shared_ptr<pf::Image> bgClickBlocker;
    static std::shared_ptr<pf::Image> darkenQuad;
    // The instance that shown objects go into; null until one is created.
    static PopupManager* popupContainer;

    // Shows o at once, on top (or at the bottom with pushToBack). An object already shown stays as it
    // is; one still playing its exit animation arrives anew.
    static void pop(const ObjectPtr& o, int popAnim = 0, bool darkenBG = false, bool isModal = true,
                    bool pushToBack = false, int exitAnim = 0);
    // Shows o at once when nothing is shown, else makes it wait (at the front with pushOnTop). An
    // object already shown or waiting is not added again.
    static void queue(const ObjectPtr& o, int popAnim = 0, bool darkenBG = false, bool isModal = true,
                      int exitAnim = 0, bool pushOnTop = false);
    // Takes o off with its exit animation (at once with instant), disposing it at the end when asked;
    // brings in the first waiting object when nothing else is shown.
    static void remove(const ObjectPtr& o, bool dispose = false, bool instant = false);

    static bool isPopupShown() { return !popups.empty(); }
    static bool anyPopupCurrentlyShown() { return !popups.empty(); }
    static bool containsPopup(const pf::DisplayObject* o);
    static bool isQueued(const pf::DisplayObject* o);
    static void closeTopPopup();
    static void updateExitAnim(const pf::DisplayObject* o, int exitAnim);
    static void purgeQueue() { popupQueue.clear(); }
    static void removeQueue(const pf::DisplayObject* o);
    // Deletes every waiting record whose object is a T or derives from one.
    template <class T>
    static void removePopupTypeFromQueue() {
        removeQueueIf([](const pf::DisplayObject& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    }
    static void pushQueue();
    static void popQueue(bool process = true);

    // Orders the shown objects, the blocker and the darkening layer, brings new arrivals in with their
    // entry animation; returns the child index of the top-most shown object (0 when none).
    static int processPopups();

    // Forgets every record and takes the blocker, the darkening layer and the shown objects off
    // (a new game session, tests).
    static void resetForTests();

private:
    static void removeQueueIf(const std::function<bool(const pf::DisplayObject&)>& match);
    static void checkQueue();
    static void stopExit(const ObjectPtr& o);
    static void onBlockerTouch(pf::Event& event);
    static std::vector<ObjectPtr>& exiting();
};
