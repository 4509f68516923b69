#pragma once
// A small list of callbacks for the platform's own notices (load progress, finished loads). Adding
// returns a handle for removal; a callback added while the list runs waits for the next run, one
// removed while it runs is skipped. The engine's signals are built above the platform; this is the
// platform's plain equivalent.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pf {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Handle = uint64_t;

    Handle add(Callback fn) {
        auto entry = std::make_shared<Entry>(Entry{++last_, std::move(fn), false});
        entries_.push_back(entry);
        return entry->id;
    }
    void remove(Handle handle) {
        for (auto& e : entries_)
            if (e->id == handle) e->removed = true;
        std::erase_if(entries_, [handle](const auto& e) { return e->id == handle; });
    }
    void clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void dispatch(Args... args) {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (!e->removed) e->fn(args...);
    }

private:
    struct Entry {
        Handle id;
        Callback fn;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Handle last_ = 0;
};

}  // namespace pf
