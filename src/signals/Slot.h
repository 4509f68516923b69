#pragma once
// The handle of one subscription to a signal, returned by add. The signal keeps its slots in
// linked lists; a holder of the handle may dispose it to unsubscribe (harmless twice) and a lambda
// listener is removed only this way. A slot never owns the listener's object.
#include "signals/ListenerKey.h"

#include <memory>

class Base;

class Slot : public std::enable_shared_from_this<Slot> {
public:
    virtual ~Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // Removes the slot from its signal while it still names one, then clears its listener.
    void dispose();

    // The signal that holds the slot, null once the slot was disposed or the signal is gone.
    Base* signal() const;
    bool once() const { return once_; }
    bool hasListener() const { return hasListener_; }
    const ListenerKey& key() const { return key_; }
    const std::shared_ptr<Slot>& next() const { return next_; }
    Slot* previous() const { return previous_; }

protected:
    Slot(Base* signal, const ListenerKey& key, bool once);
    // Drops the stored function; called only when no call of it is running.
    virtual void releaseListener() = 0;

    // Marks the listener cleared; its function is released as soon as no call of it runs, so a
    // listener may dispose its own slot from inside its call.
    void clearListener();
    void enterCall() { ++callDepth_; }
    void leaveCall() {
        if (--callDepth_ == 0 && !hasListener_) releaseListener();
    }

private:
    friend class Base;

    Base* signal_ = nullptr;
    std::weak_ptr<void> signalAlive_;
    ListenerKey key_;
    bool once_ = false;
    bool hasListener_ = true;
    bool linked_ = false;
    int callDepth_ = 0;
    std::shared_ptr<Slot> next_;
    Slot* previous_ = nullptr;
};

using SlotPtr = std::shared_ptr<Slot>;
