#pragma once
// The common part of every signal: the active list of slots that dispatch walks, the pending list
// that collects slots added while a dispatch runs, and add, remove, get and dispose. The typed
// signals (Signal0 ... Signal3, Signal1_o) add only their dispatch. A signal is neither copied nor
// moved: its slots point back to it.
#include "signals/ISignal.h"

class Base : public ISignal {
public:
    Base();
    ~Base() override;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    // Removes the given slot; a null slot, or one that is no longer in a list, changes nothing.
    void remove(const SlotPtr& slot) override;
    // With true: ends a running dispatch, disposes every slot and empties both lists. With false:
    // only empties the lists; the slots keep their signal and listener.
    void dispose(bool slots = true) override;

    // The first slot whose listener has this identity, in the active list and then in the pending one.
    SlotPtr get(const ListenerKey& key) const;
    void removeListener(const ListenerKey& key) { remove(get(key)); }

    bool dispatching() const { return dispatching_; }
    const SlotPtr& head() const { return head_; }
    Slot* tail() const { return tail_; }
    const SlotPtr& toAddHead() const { return toAddHead_; }
    Slot* toAddTail() const { return toAddTail_; }
    // Number of slots in the active and the pending list.
    int numListeners() const;

protected:
    // Links a new slot at the end of the pending list while dispatching, else of the active list.
    void append(const SlotPtr& slot);
    // Leaves the dispatching state and moves the pending slots to the end of the active list.
    void end();
    void bind(Slot& slot) const;
    // Expires when the signal is destroyed, so a dispatch can tell that a listener destroyed the
    // signal's owner and stop without touching it again.
    std::weak_ptr<char> aliveToken() const { return alive_; }

    bool dispatching_ = false;

private:
    SlotPtr head_;
    Slot* tail_ = nullptr;
    SlotPtr toAddHead_;
    Slot* toAddTail_ = nullptr;
    std::shared_ptr<char> alive_;
};
