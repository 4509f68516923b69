#pragma once
// A signal whose listeners take no value (button clicks, screen requests, most model notices).
#include "signals/TypedSignal.h"

class Signal0 : public TypedSignal<> {};
