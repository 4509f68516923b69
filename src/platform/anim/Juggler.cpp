#include "platform/anim/Juggler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/support/Log.h"

namespace pf {

void Animatable::removeFromJuggler() {
    if (juggler_) juggler_->remove(this);
}

Juggler::~Juggler() {
    for (auto& o : objects_)
        if (o && o->juggler_ == this) o->juggler_ = nullptr;
}

// Lives for the whole run and is never destroyed, so the objects its last tweens hold are not torn
// down after the rest of the program at exit.
Juggler& Juggler::main() {
    static Juggler* const juggler = new Juggler();
    return *juggler;
}

void Juggler::reportMissingTarget() { log("Juggler: a tween of no target was not started"); }

void Juggler::setTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0) {
        log("Juggler: ignored time multiplier " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

double Juggler::secondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    if (timeScale_ <= 0.0) return due;
    for (const auto& a : objects_)
        if (a) due = std::min(due, a->secondsUntilDue());
    return due / timeScale_;
}

void Juggler::advanceTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        log("Juggler: ignored a frame step of " + std::to_string(seconds) + " s");
        return;
    }
    seconds *= timeScale_;
    if (seconds <= 0.0) return;
    elapsed_ += seconds;

    // Walk the animations present at the start; removals leave holes that are closed as we go, and
    // animations added meanwhile wait at the end for the next advance.
    const size_t count = objects_.size();
    size_t kept = 0;
    size_t i = 0;
    for (; i < count; ++i) {
        if (!objects_[i]) continue;
        if (kept != i) {
            objects_[kept] = std::move(objects_[i]);
            objects_[i] = nullptr;
        }
        // Hold it while it runs: it may take itself off the clock and be the last owner of its target.
        std::shared_ptr<Animatable> current = objects_[kept];
        ++kept;
        current->advanceTime(seconds);
    }
    if (kept != i) {
        for (; i < objects_.size(); ++i)
            if (objects_[i]) objects_[kept++] = std::move(objects_[i]);
        objects_.resize(kept);
    }
}

void Juggler::add(std::shared_ptr<Animatable> animation) {
    if (!animation || animation.get() == this) return;
    if (animation->juggler_ == this && contains(animation.get())) return;
    if (animation->juggler_) animation->juggler_->remove(animation.get());
    animation->juggler_ = this;
    objects_.push_back(std::move(animation));
}

// Removed animations are released only after the walk over the list: the last reference to a target
// may go with them, and its destructor may call back into this juggler.
void Juggler::remove(const Animatable* animation) {
    if (!animation) return;
    for (auto& o : objects_) {
        if (o.get() == animation) {
            std::shared_ptr<Animatable> doomed = std::move(o);
            doomed->juggler_ = nullptr;
            return;
        }
    }
}

bool Juggler::contains(const Animatable* animation) const {
    return animation && std::any_of(objects_.begin(), objects_.end(),
                                    [&](const std::shared_ptr<Animatable>& o) { return o.get() == animation; });
}

void Juggler::removeTweensByKey(const void* key) {
    if (!key) return;
    std::vector<std::shared_ptr<Animatable>> doomed;
    for (auto& o : objects_) {
        if (!o) continue;
        Tween* t = o->asTween();
        if (t && t->targetKey() == key) {
            o->juggler_ = nullptr;
            doomed.push_back(std::move(o));
        }
    }
}

void Juggler::removePropertyTweens(const void* key, std::initializer_list<std::string_view> properties) {
    if (!key) return;
    std::vector<std::shared_ptr<Animatable>> doomed;
    for (auto& o : objects_) {
        if (!o) continue;
        Tween* t = o->asTween();
        if (t && t->targetKey() == key && t->dropProperties(properties) && t->numProperties() == 0) {
            o->juggler_ = nullptr;
            doomed.push_back(std::move(o));
        }
    }
}

bool Juggler::containsTweensByKey(const void* key) const {
    if (!key) return false;
    return std::any_of(objects_.begin(), objects_.end(), [&](const std::shared_ptr<Animatable>& o) {
        if (!o) return false;
        Tween* t = o->asTween();
        return t && t->targetKey() == key;
    });
}

void Juggler::purge() {
    std::vector<std::shared_ptr<Animatable>> doomed;
    for (auto& o : objects_) {
        if (!o) continue;
        o->juggler_ = nullptr;
        doomed.push_back(std::move(o));
    }
}

size_t Juggler::numAnimations() const {
    return size_t(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr; }));
}

}  // namespace pf
