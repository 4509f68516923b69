#pragma once
// One load step of an asset manager's queue: a function that enqueues the step's files, an optional
// signal raised when the step is done (which also starts the manager's next waiting step), a
// completion function, and whether the files pass through the remote asset cache first.
#include "signals/Signal0.h"

#include <functional>
#include <memory>

struct ComponentQueueItem {
    std::function<void()> enqueueFunction;
    std::shared_ptr<Signal0> completeSignal;
    std::function<void()> completeFunction;
    bool mobileCache = false;
};
