#pragma once
// A signal whose listeners take two values, in order (a width and height, a name and texture).
#include "signals/TypedSignal.h"

template <class A, class B>
class Signal2 : public TypedSignal<A, B> {};
