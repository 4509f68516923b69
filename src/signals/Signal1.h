#pragma once
// A signal whose listeners take one value (a level id, a load ratio, a puzzle record).
#include "signals/TypedSignal.h"

template <class A>
class Signal1 : public TypedSignal<A> {};
