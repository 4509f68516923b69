/*
 * Filters the event's touches by target and, optionally, phase. A null phase accepts any;
 * otherwise the phase text is compared, not the pointer. An object matches touches on its
 * descendants too.
 */
#include "platform/display/TouchEvent.h"

namespace pf {

Touch* TouchEvent::getTouch(const DisplayObject* target, const char* phase) const {
    for (auto& t : touches_)
        if (t->isTouching(target) && (!phase || t->phase() == phase)) return t.get();
    return nullptr;
}

std::vector<Touch*> TouchEvent::getTouches(const DisplayObject* target, const char* phase) const {
    std::vector<Touch*> out;
    for (auto& t : touches_)
        if (t->isTouching(target) && (!phase || t->phase() == phase)) out.push_back(t.get());
    return out;
}

}  // namespace pf
