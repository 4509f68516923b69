/*
 * Stores listeners in a map from event type to a list of shared entries, and runs them for a
 * dispatched event. Removal marks an entry before erasing it, because a dispatch in progress walks
 * its own copy of the list and learns of the removal only through that mark. Dispatching fixes the
 * target and, for a bubbling event, the whole parent chain first, then runs each object's
 * listeners in the order they were added. Handles start at 1, so 0 can mean that nothing was added
 * or found.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace pf {

namespace {
ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}
}  // namespace

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    if (!listener) return 0;
    auto entry = std::make_shared<Entry>();
    entry->id = nextListenerId();
    entry->object = nullptr;
    entry->fn = std::move(listener);
    listeners_[type].push_back(entry);
    return entry->id;
}

ListenerId EventDispatcher::addKeyed(const std::string& type, const void* object, std::string methodKey,
                                     Listener fn) {
    // A live entry with the same pair is returned as it is: the new function is dropped and the
    // listener keeps its place in the order.
    if (ListenerId existing = findKeyed(type, object, methodKey)) return existing;
    auto entry = std::make_shared<Entry>();
    entry->id = nextListenerId();
    entry->object = object;
    entry->methodKey = std::move(methodKey);
    entry->fn = std::move(fn);
    listeners_[type].push_back(entry);
    return entry->id;
}

ListenerId EventDispatcher::findKeyed(const std::string& type, const void* object,
                                      const std::string& methodKey) const {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return 0;
    for (auto& e : it->second)
        if (!e->removed && e->object == object && e->methodKey == methodKey) return e->id;
    return 0;
}

void EventDispatcher::removeKeyed(const std::string& type, const void* object, const std::string& methodKey) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    for (auto& e : list)
        if (e->object == object && e->methodKey == methodKey) e->removed = true;
    std::erase_if(list, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = listeners_.find(type);
    if (it == listeners_.end() || id == 0) return;
    auto& list = it->second;
    for (auto& e : list)
        if (e->id == id) e->removed = true;
    std::erase_if(list, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    if (type.empty()) {
        // Marks before clearing, so a listener that drops everything during a dispatch also
        // silences the ones due after it.
        for (auto& [t, list] : listeners_)
            for (auto& e : list) e->removed = true;
        listeners_.clear();
        return;
    }
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    for (auto& e : it->second) e->removed = true;
    listeners_.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    // Removing the last listener by handle or pair leaves an empty list in the map, so finding the
    // type is not enough.
    return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end() || it->second.empty()) return;
    // A copy, so that listeners may add or remove listeners (or dispose this object's listeners)
    // while the event runs; a removed entry is skipped through its flag.
    EntryList snapshot = it->second;
    event.currentTarget_ = this;
    for (auto& entry : snapshot) {
        if (entry->removed) continue;
        entry->fn(event);
        if (event.stopsImmediatePropagation()) return;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    if (!event.bubbles()) {
        auto keep = lifeToken();
        invokeListeners(event);
        return;
    }
    // The chain is fixed before any listener runs, so a listener that moves an object does not
    // change who hears this event.
    std::vector<EventDispatcher*> chain;
    // One token per object in the chain: the raw pointers above are still used after earlier
    // listeners have run, and those may have released an ancestor.
    std::vector<std::shared_ptr<const void>> keep;
    for (EventDispatcher* d = this; d; d = d->bubbleParent()) {
        chain.push_back(d);
        keep.push_back(d->lifeToken());
    }
    for (EventDispatcher* d : chain) {
        d->invokeListeners(event);
        // Tested between objects, so the current one finishes its list unless the immediate form
        // was used, which sets both flags.
        if (event.stopsPropagation()) break;
    }
}

bool EventDispatcher::bubblingListenerExists(const std::string& type) const {
    for (const EventDispatcher* d = this; d; d = d->bubbleParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    // With bubbling, a listener anywhere up the chain counts, so a child without listeners still
    // dispatches for its parent.
    if (bubbles ? !bubblingListenerExists(type) : !hasEventListener(type)) return;
    Event event(type, bubbles, std::move(data));
    dispatchEvent(event);
}

}  // namespace pf
