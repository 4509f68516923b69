#pragma once
// A signal whose listeners take three values, in order (the tooltip's x, y and text).
#include "signals/TypedSignal.h"

template <class A, class B, class C>
class Signal3 : public TypedSignal<A, B, C> {};
