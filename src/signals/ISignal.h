#pragma once
// What every signal offers besides its typed add and dispatch: removal of a subscription by its
// slot and disposal of all subscriptions.
#include "signals/Slot.h"

class ISignal {
public:
    virtual ~ISignal() = default;
    virtual void remove(const SlotPtr& slot) = 0;
    virtual void dispose(bool slots = true) = 0;
};
