#pragma once
// Keeps listeners by event type and calls them when an event is dispatched. Display objects are
// dispatchers; bubbling events continue to the parent chain. A listener never owns its subscriber:
// the subscriber removes it, by the handle add returned or by its (object, method) pair.
#include "platform/display/Event.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

// The identity of one added listener, for removal.
using ListenerId = uint64_t;

class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Adds a listener and returns its handle. A listener added during a dispatch of the same type
    // runs from the next dispatch on.
    ListenerId addEventListener(const std::string& type, Listener listener);

    // Member-function form, keyed by (object, method): adding the same pair twice for a type keeps
    // one listener, and removeEventListener(type, object, method) removes it.
    template <class T>
    ListenerId addEventListener(const std::string& type, T* object, void (T::*method)(Event&)) {
        return addKeyed(type, object, keyOf(method), [object, method](Event& e) { (object->*method)(e); });
    }
    template <class T>
    ListenerId addEventListener(const std::string& type, T* object, void (T::*method)()) {
        return addKeyed(type, object, keyOf(method), [object, method](Event&) { (object->*method)(); });
    }
    template <class T, class M>
    void removeEventListener(const std::string& type, T* object, M method) {
        removeKeyed(type, object, keyOf(method));
    }
    template <class T, class M>
    bool hasEventListener(const std::string& type, T* object, M method) const {
        return findKeyed(type, object, keyOf(method)) != 0;
    }

    void removeEventListener(const std::string& type, ListenerId id);
    // Removes every listener of a type, or of every type when type is empty.
    void removeEventListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;

    // Runs the listeners of the event's type on this object, then, for a bubbling event, on each
    // parent in turn until a listener stops it.
    void dispatchEvent(Event& event);
    // Builds and dispatches an event; skipped cheaply when nobody would hear it.
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

protected:
    // The next object a bubbling event reaches (a display object's parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Keeps this object alive while its listeners run (a display object returns its own shared
    // pointer, so a listener may remove the last reference to it safely).
    virtual std::shared_ptr<const void> lifeToken() const { return nullptr; }
    // Runs this object's own listeners of the event's type.
    void invokeListeners(Event& event);

private:
    struct Entry {
        ListenerId id;
        const void* object;
        std::string methodKey;
        Listener fn;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    template <class M>
    static std::string keyOf(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    ListenerId addKeyed(const std::string& type, const void* object, std::string methodKey, Listener fn);
    void removeKeyed(const std::string& type, const void* object, const std::string& methodKey);
    ListenerId findKeyed(const std::string& type, const void* object, const std::string& methodKey) const;
    bool bubblingListenerExists(const std::string& type) const;

    std::unordered_map<std::string, EntryList> listeners_;
};

}  // namespace pf
