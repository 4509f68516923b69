#pragma once
// An image whose texture is cut into three parts along one direction: two caps that keep their size
// and a middle that stretches ("horizontal": left cap, middle, right cap; "vertical": top, middle,
// bottom). firstRegionSize is the first cap, secondRegionSize the middle, both in texture points; the
// rest of the texture is the last cap. Across the direction the image stretches freely.
#include "platform/display/Mesh.h"

#include <string>

namespace pf {

class Scale3Image : public Mesh {
public:
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";

    Scale3Image(std::shared_ptr<Texture> texture, double firstRegionSize, double secondRegionSize,
                const std::string& direction = HORIZONTAL, double textureScale = 1.0);

    void setSize(double width, double height);
    void setWidth(double width) { setSize(width, height_); }
    void setHeight(double height) { setSize(width_, height); }
    double width() const { return width_; }
    double height() const { return height_; }
    bool horizontal() const { return horizontal_; }

    void setTexture(std::shared_ptr<Texture> texture) override;

private:
    void rebuild();

    double first_, second_;
    bool horizontal_;
    double textureScale_;
    double width_ = 0, height_ = 0;
};

}  // namespace pf
