/*
 * Keeps rotation containers in a shared pool: fillPool builds them and adds them to the board
 * ahead of time, and take and release then show and hide them while they stay in the display list.
 */
#include "game/view/puzzle/RotationHelper.h"

#include "engine/model/pooling/Pool.h"

#include <vector>

pf::DisplayObjectContainer* RotationHelper::home = nullptr;

RotationHelper::RotationHelper() { setTouchable(false); }

RotationHelper::RotationHelper(pf::DisplayObjectContainer* container) : RotationHelper() { home = container; }

void RotationHelper::fillPool(pf::DisplayObjectContainer& container, int count) {
    Pool::generatePool<RotationHelper>(count, &container);
    // All are popped before any is pushed back, so that one helper cannot be handed out twice and
    // leave another without a parent.
    std::vector<std::shared_ptr<RotationHelper>> helpers;
    for (int i = 0; i < count; ++i) helpers.push_back(Pool::pop<RotationHelper>());
    for (auto& h : helpers) container.addChild(h);
    for (auto it = helpers.rbegin(); it != helpers.rend(); ++it) Pool::push(*it);
}

std::shared_ptr<RotationHelper> RotationHelper::take() {
    auto helper = Pool::pop<RotationHelper>();
    // A helper built because the pool ran dry joins the board now, above everything else.
    if (!helper->parent() && home) home->addChild(helper);
    return helper;
}

void RotationHelper::release(const std::shared_ptr<RotationHelper>& helper) {
    if (helper) Pool::push(helper);
}
