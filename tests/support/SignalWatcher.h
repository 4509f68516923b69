#pragma once
// Records every dispatch of one signal for a test: how often it came and with which values.
// It subscribes on construction and unsubscribes when it goes out of scope.
#include "signals/TypedSignal.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <vector>

template <class... Args>
class SignalWatcher {
public:
    using Values = std::tuple<std::decay_t<Args>...>;

    explicit SignalWatcher(TypedSignal<Args...>& signal) {
        slot_ = signal.add([this](Args... args) { calls_.emplace_back(args...); });
    }
    ~SignalWatcher() {
        if (slot_) slot_->dispose();
    }
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    std::size_t count() const { return calls_.size(); }
    bool fired() const { return !calls_.empty(); }
    const std::vector<Values>& calls() const { return calls_; }
    const Values& last() const { return calls_.back(); }
    // The first value of the latest dispatch (for one-value signals).
    const auto& lastValue() const { return std::get<0>(calls_.back()); }
    void clear() { calls_.clear(); }

private:
    SlotPtr slot_;
    std::vector<Values> calls_;
};

template <class... Args>
SignalWatcher(TypedSignal<Args...>&) -> SignalWatcher<Args...>;
