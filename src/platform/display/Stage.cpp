#include "platform/display/Stage.h"

#include "platform/support/Log.h"

#include <cmath>

namespace pf {

Stage::Stage(double width, double height, uint32_t color)
    : stageWidth_(width), stageHeight_(height), color_(color & 0xffffff), viewport_(0, 0, width, height),
      touches_(*this) {
    isStage_ = true;
}

void Stage::setStageSize(double width, double height) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        log("Stage size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return;
    }
    stageWidth_ = width;
    stageHeight_ = height;
    requestRedraw();
}

void Stage::setViewport(const Rectangle& viewport) {
    if (!(viewport.width > 0) || !(viewport.height > 0) || !std::isfinite(viewport.x) || !std::isfinite(viewport.y) ||
        !std::isfinite(viewport.width) || !std::isfinite(viewport.height)) {
        log("Viewport " + std::to_string(viewport.width) + "x" + std::to_string(viewport.height) +
            " refused, keeping the previous one");
        return;
    }
    viewport_ = viewport;
    requestRedraw();
}

Point Stage::windowToStage(double windowX, double windowY) const {
    return {stageWidth_ * (windowX - viewport_.x) / viewport_.width,
            stageHeight_ * (windowY - viewport_.y) / viewport_.height};
}

Point Stage::stageToWindow(double stageX, double stageY) const {
    return {viewport_.x + stageX * viewport_.width / stageWidth_, viewport_.y + stageY * viewport_.height / stageHeight_};
}

DisplayObject* Stage::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    if (local.x < 0 || local.y < 0 || local.x > stageWidth_ || local.y > stageHeight_) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit ? hit : this;
}

Rectangle Stage::bounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(Rectangle(0, 0, stageWidth_, stageHeight_));
}

void Stage::advanceTime(double seconds) { broadcastEventWith(Event::ENTER_FRAME, seconds); }

}  // namespace pf

