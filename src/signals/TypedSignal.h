#pragma once
// The dispatch shared by the typed signals: each listener takes the signal's arguments in order.
// Listeners are a lambda or std::function (removed through the returned Slot), a member function
// of an object (identity: the object and the method) or a plain function (identity: its address).
#include "signals/Base.h"

#include <functional>
#include <type_traits>
#include <utility>

template <class... Args>
class TypedSignal : public Base {
public:
    using Listener = std::function<void(Args...)>;

    // Subscribes a function; a subscription made while the signal dispatches first runs at the
    // next dispatch. The same listener added twice runs twice.
    SlotPtr add(Listener listener, bool once = false) {
        return addKeyed(std::move(listener), ListenerKey{}, once);
    }

    template <class T, class C, class... P>
        requires std::is_base_of_v<C, T>
    SlotPtr add(T* object, void (C::*method)(P...), bool once = false) {
        static_assert(sizeof...(P) == sizeof...(Args), "a listener takes as many values as the signal passes");
        if (!object) return nullptr;
        C* target = object;
        return addKeyed([target, method](Args... args) { (target->*method)(args...); },
                        ListenerKey::of(static_cast<const void*>(target), method), once);
    }

    template <class... P>
    SlotPtr add(void (*function)(P...), bool once = false) {
        static_assert(sizeof...(P) == sizeof...(Args), "a listener takes as many values as the signal passes");
        return addKeyed([function](Args... args) { function(args...); },
                        ListenerKey::of(nullptr, function), once);
    }

    SlotPtr addOnce(Listener listener) { return add(std::move(listener), true); }

    using Base::get;
    using Base::remove;

    template <class T, class C, class... P>
    SlotPtr get(T* object, void (C::*method)(P...)) const {
        C* target = object;
        return Base::get(ListenerKey::of(static_cast<const void*>(target), method));
    }
    template <class... P>
    SlotPtr get(void (*function)(P...)) const {
        return Base::get(ListenerKey::of(nullptr, function));
    }

    // remove(obj, &Class::method): takes away the first subscription of that listener.
    template <class T, class C, class... P>
    void remove(T* object, void (C::*method)(P...)) {
        remove(get(object, method));
    }
    // remove(nullptr, obj, &Class::method): the same, in the slot-or-listener form.
    template <class T, class C, class... P>
    void remove(const SlotPtr& slot, T* object, void (C::*method)(P...)) {
        remove(slot ? slot : get(object, method));
    }
    template <class... P>
    void remove(void (*function)(P...)) {
        remove(get(function));
    }

    // Calls every listener of the active list in order. The walk follows the next link of the slot
    // it has just called, so a listener may remove itself. An error thrown by a listener leaves
    // at once and the signal stays dispatching until a later dispatch ends.
    void dispatch(Args... args) {
        dispatching_ = true;
        const std::weak_ptr<char> alive = aliveToken();
        SlotPtr slot = head();
        while (slot) {
            if (slot->hasListener()) {
                auto& typed = static_cast<Entry&>(*slot);
                typed.call(args...);
                // A listener may have destroyed the object that owns this signal (a button removed
                // and released by its own click): nothing of the signal may be touched then.
                if (alive.expired()) return;
                if (slot->once()) slot->dispose();
            }
            slot = slot->next();
        }
        end();
    }

private:
    class Entry : public Slot {
    public:
        Entry(Base* signal, Listener fn, const ListenerKey& key, bool once)
            : Slot(signal, key, once), fn_(std::move(fn)) {}
        void call(Args&... args) {
            enterCall();
            struct Leave {
                Entry* e;
                ~Leave() { e->leaveCall(); }
            } leave{this};
            if (fn_) fn_(args...);
        }

    protected:
        void releaseListener() override { fn_ = nullptr; }

    private:
        Listener fn_;
    };

    SlotPtr addKeyed(Listener fn, const ListenerKey& key, bool once) {
        SlotPtr slot = std::make_shared<Entry>(this, std::move(fn), key, once);
        append(slot);
        return slot;
    }
};
