#pragma once
// A signal with one value that the caller may leave out; its listeners then get an empty optional.
#include "signals/TypedSignal.h"

#include <optional>

template <class A>
class Signal1_o : public TypedSignal<std::optional<A>> {
public:
    using TypedSignal<std::optional<A>>::dispatch;
    void dispatch() { TypedSignal<std::optional<A>>::dispatch(std::nullopt); }
};
