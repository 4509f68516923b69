#pragma once
// A display-list event: a type name, whether it bubbles up the parent chain, the object that raised
// it and the object whose listeners run now. Raised through EventDispatcher::dispatchEvent or
// dispatchEventWith; custom events are simply new type names.
#include <any>
#include <string>

namespace pf {

class EventDispatcher;

class Event {
public:
    // Type names the platform raises itself.
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    // Raised on the stage: the window was resized (data: ResizeData), the application lost or regained
    // focus, the graphics context was created again after a loss (textures from files are back,
    // render textures are blank and must be repainted).
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* CONTEXT_CREATED = "contextCreated";

    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    const std::any& data() const { return data_; }
    // The data as T, or fallback when the event carries none or another type.
    template <class T>
    T dataAs(T fallback = T()) const {
        if (auto p = std::any_cast<T>(&data_)) return *p;
        return fallback;
    }

    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // Stops the event from reaching the parents of the current target (the current target's other
    // listeners still run).
    void stopPropagation() { stopsPropagation_ = true; }
    // Stops the event at once: no further listener runs, not even on the current target.
    void stopImmediatePropagation() { stopsPropagation_ = stopsImmediatePropagation_ = true; }
    bool stopsPropagation() const { return stopsPropagation_; }
    bool stopsImmediatePropagation() const { return stopsImmediatePropagation_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    std::any data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediatePropagation_ = false;
};

// Data of the stage's "resize" event: the new size of the window in pixels.
struct ResizeData {
    int width = 0;
    int height = 0;
};

}  // namespace pf
