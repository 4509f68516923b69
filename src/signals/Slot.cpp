/*
 * Ends a subscription: dispose unlinks the slot from a living signal, then drops its listener.
 */
#include "signals/Slot.h"

#include "signals/Base.h"

Slot::Slot(Base* signal, const ListenerKey& key, bool once) : signal_(signal), key_(key), once_(once) {}

Base* Slot::signal() const { return signalAlive_.expired() ? nullptr : signal_; }

void Slot::dispose() {
    // Removal may release the list's last reference; this one keeps the slot alive until the end.
    auto keep = shared_from_this();
    if (Base* owner = signal()) {
        owner->remove(keep);
        signal_ = nullptr;
        signalAlive_.reset();
    }
    clearListener();
}

void Slot::clearListener() {
    if (!hasListener_) return;
    hasListener_ = false;
    if (callDepth_ == 0) releaseListener();
}
