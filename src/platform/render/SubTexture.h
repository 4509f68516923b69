#pragma once
// A region of another texture: an atlas's named image, or part of a picture. It holds its parent,
// so the region stays valid while it is in use.
#include "platform/render/Texture.h"

namespace pf {

class SubTexture : public Texture {
public:
    // region in the parent's points; rotated: the region is stored turned a quarter clockwise in
    // the parent, so its width is the region's height.
    SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame,
               bool rotated);

    double width() const override { return frame_ ? frame_->width : width_; }
    double height() const override { return frame_ ? frame_->height : height_; }
    double nativeWidth() const override { return width_ * scale(); }
    double nativeHeight() const override { return height_ * scale(); }
    double scale() const override { return parent_->scale(); }
    ConcreteTexture* root() override { return parent_->root(); }
    const Matrix& uvTransform() const override { return transform_; }
    const std::optional<Rectangle>& frame() const override { return frame_; }
    bool opaque() const override { return parent_->opaque(); }

    const std::shared_ptr<Texture>& parent() const { return parent_; }
    const Rectangle& region() const { return region_; }
    bool rotated() const { return rotated_; }
    // Size of the region itself (without the frame), in points.
    double regionWidth() const { return width_; }
    double regionHeight() const { return height_; }

private:
    std::shared_ptr<Texture> parent_;
    Rectangle region_;
    std::optional<Rectangle> frame_;
    bool rotated_;
    double width_;
    double height_;
    Matrix transform_;
};

}  // namespace pf
