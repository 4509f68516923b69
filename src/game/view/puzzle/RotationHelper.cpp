#include "game/view/puzzle/RotationHelper.h"

#include "engine/model/pooling/Pool.h"

pf::DisplayObjectContainer* RotationHelper::home = nullptr;

RotationHelper::RotationHelper() { setTouchable(false); }

RotationHelper::RotationHelper(pf::DisplayObjectContainer* container) : RotationHelper() { home = container; }

std::shared_ptr<RotationHelper> RotationHelper::take() {
    auto helper = Pool::pop<RotationHelper>();
    // A helper built because the pool ran dry joins the board now, above everything else.
    if (!helper->parent() && home) home->addChild(helper);
    return helper;
}

void RotationHelper::release(const std::shared_ptr<RotationHelper>& helper) {
    if (helper) Pool::push(helper);
}
