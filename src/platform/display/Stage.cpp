/*
 * Maps between window pixels and design points through the viewport, and builds the rest on that
 * mapping: windowArea() is the whole window in design points, and visibleArea(), the backdrop and
 * the bar covers are derived from it. Sizes and viewports are checked before they are stored,
 * because the mapping divides by them. The placements only compute matrices; drawing is left to
 * the caller.
 */
#include "platform/display/Stage.h"

#include "platform/support/Log.h"

#include <algorithm>
#include <cmath>

namespace pf {

// The viewport starts equal to the design space, so window and stage coordinates match until
// setViewport() is called. Only the low 24 bits of the colour are kept.
Stage::Stage(double width, double height, uint32_t color)
    : stageWidth_(width), stageHeight_(height), color_(color & 0xffffff), viewport_(0, 0, width, height),
      touches_(*this) {
    isStage_ = true;
}

void Stage::setStageSize(double width, double height) {
    // Written as !(width > 0) so that NaN, which fails every comparison, is refused along with
    // zero and negative sizes. A refused size leaves the old one in place.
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

void Stage::setWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    windowWidth_ = width;
    windowHeight_ = height;
}

// Until a window size is known, the viewport is taken as centred, with equal margins on both
// sides. With a 720x1280 stage and viewport (0, 100, 720, 1280), the height is 100 * 2 + 1280 =
// 1480, the corners map to (0, -100) and (720, 1380), and the result is (0, -100, 720, 1480).
Rectangle Stage::windowArea() const {
    const double w = windowWidth_ > 0 ? windowWidth_ : viewport_.x * 2 + viewport_.width;
    const double h = windowHeight_ > 0 ? windowHeight_ : viewport_.y * 2 + viewport_.height;
    const Point topLeft = windowToStage(0, 0), bottomRight = windowToStage(w, h);
    return Rectangle(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

Rectangle Stage::visibleArea() const {
    // If the viewport lies wholly outside the window the overlap is empty, and the full design
    // space is returned so that callers always get an area to lay out in.
    const Rectangle inside = windowArea().intersection(Rectangle(0, 0, stageWidth_, stageHeight_));
    return inside.isEmpty() ? Rectangle(0, 0, stageWidth_, stageHeight_) : inside;
}

DisplayObject* Stage::backdropPlacement(Matrix& placement) const {
    // Only a window that shows more than the design space has bars to fill.
    const Rectangle window = windowArea();
    // Half a point of tolerance keeps rounding in the viewport from counting as a bar.
    if (window.x >= -0.5 && window.y >= -0.5 && window.right() <= stageWidth_ + 0.5 &&
        window.bottom() <= stageHeight_ + 0.5)
        return nullptr;
    auto object = backdrop();
    if (!object || object->stage() != this || !object->visible()) return nullptr;
    const Rectangle placed = object->bounds(this);
    if (placed.isEmpty()) return nullptr;
    // Scaled about the design centre until it covers the whole window, then moved so that the
    // window's top-left corner is the origin.
    const double cover = std::max({1.0, window.width / placed.width, window.height / placed.height});
    const double cx = stageWidth_ / 2, cy = stageHeight_ / 2;
    placement = object->getTransformationMatrix(nullptr);
    placement.translate(-cx, -cy);
    placement.scale(cover, cover);
    placement.translate(cx - window.x, cy - window.y);
    return object.get();
}

void Stage::addBarsCover(const std::shared_ptr<DisplayObject>& cover) {
    if (!cover) return;
    for (const auto& held : barsCovers_)
        if (held.lock() == cover) return;
    barsCovers_.push_back(cover);
}

namespace {

// Where an object stands in the drawing order: the child indices from the stage down to it.
std::vector<int> drawingPath(const DisplayObject* object) {
    // Indices are gathered from the object upwards and then reversed. Vectors compare element by
    // element with a prefix first, so a parent at {0, 2} sorts before its child at {0, 2, 1}, and
    // both before {1}.
    std::vector<int> path;
    for (const DisplayObject* o = object; o->parent(); o = o->parent()) path.push_back(o->parent()->getChildIndex(o));
    return {path.rbegin(), path.rend()};
}

}  // namespace

std::vector<Stage::PlacedCover> Stage::barsCoverPlacements() const {
    // Expired entries go first, so lock() in the loop below yields an object each time. The list
    // is mutable to allow this pruning in a const method.
    std::erase_if(barsCovers_, [](const std::weak_ptr<DisplayObject>& held) { return held.expired(); });
    std::vector<std::pair<std::vector<int>, DisplayObject*>> showing;
    for (const auto& held : barsCovers_) {
        const auto cover = held.lock();
        if (cover->stage() != this) continue;
        bool shows = true;
        // A hidden or fully transparent ancestor hides the cover too, so the walk goes up to the
        // root.
        for (const DisplayObject* o = cover.get(); o && shows; o = o->parent()) shows = o->visible() && o->alpha() > 0;
        if (shows) showing.emplace_back(drawingPath(cover.get()), cover.get());
    }
    std::sort(showing.begin(), showing.end());
    const Rectangle window = windowArea();
    std::vector<PlacedCover> out;
    for (const auto& [path, cover] : showing) {
        Matrix placement = cover->getTransformationMatrix(nullptr);
        placement.translate(-window.x, -window.y);
        out.push_back({cover, placement});
    }
    return out;
}

// Inverse of stageToWindow(). With a 720-wide stage and a viewport at x 10 that is 360 wide,
// window x 190 gives 720 * 180 / 360 = 360.
Point Stage::windowToStage(double windowX, double windowY) const {
    return {stageWidth_ * (windowX - viewport_.x) / viewport_.width,
            stageHeight_ * (windowY - viewport_.y) / viewport_.height};
}

Point Stage::stageToWindow(double stageX, double stageY) const {
    return {viewport_.x + stageX * viewport_.width / stageWidth_, viewport_.y + stageY * viewport_.height / stageHeight_};
}

DisplayObject* Stage::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    // The right and bottom edges count as inside here, unlike in Rectangle::contains(). A point
    // that hits no child falls back to the stage itself.
    if (local.x < 0 || local.y < 0 || local.x > stageWidth_ || local.y > stageHeight_) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit ? hit : this;
}

Rectangle Stage::bounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(Rectangle(0, 0, stageWidth_, stageHeight_));
}

void Stage::advanceTime(double seconds) { broadcastEventWith(Event::ENTER_FRAME, seconds); }

}  // namespace pf

