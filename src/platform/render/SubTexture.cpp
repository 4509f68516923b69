/*
 * Derives a region's upright size and the matrix from its own 0..1 coordinates to the root's;
 * ending with the parent's transform makes a region of a region resolve straight to the root.
 */
#include "platform/render/SubTexture.h"

#include <numbers>

namespace pf {

SubTexture::SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame,
                       bool rotated)
    : parent_(std::move(parent)), region_(region), frame_(frame), rotated_(rotated) {
    // A rotated region stored 30 by 10 is shown 10 by 30.
    width_ = rotated ? region.height : region.width;
    height_ = rotated ? region.width : region.height;
    double pw = parent_->width() > 0 ? parent_->width() : 1.0;
    double ph = parent_->height() > 0 ? parent_->height() : 1.0;
    // Own 0..1 coordinates to the parent's: undo the quarter turn, then place the region.
    if (rotated) {
        transform_.translate(0, -1);
        transform_.rotate(std::numbers::pi / 2.0);
    }
    transform_.scale(region.width / pw, region.height / ph);
    transform_.translate(region.x / pw, region.y / ph);
    transform_.concat(parent_->uvTransform());
}

}  // namespace pf
