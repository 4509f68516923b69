#pragma once
// A picker of the pieces' shape (jigsaw or square) with two arrows: it writes the chosen shape into
// the level model and raises s_update. The start card builds one and never shows or initialises it.
#include "platform/display/Sprite.h"
#include "signals/Signal0.h"

#include <memory>
#include <vector>

class ImageButton;
class LevelData;
namespace pf {
class Image;
class Scale9Image;
class TextField;
}  // namespace pf

class ShapeSelector : public pf::Sprite {
public:
    static constexpr int SHAPE_JIGSAW = 0;
    static constexpr int SHAPE_SQUARE = 1;

    ShapeSelector();

    // Enables both arrows; a puzzle of 6 or 15 pieces goes back to the jigsaw shape.
    void init(const std::shared_ptr<LevelData>& puzzle);
    void update();
    void onArrowLeft();
    void onArrowRight();
    int selectedShape() const { return shapes[size_t(current)]; }

    std::vector<int> shapes{SHAPE_JIGSAW, SHAPE_SQUARE};
    int current = 0;
    Signal0 s_update;

    std::shared_ptr<pf::Scale9Image> bg;
    std::shared_ptr<pf::TextField> title;
    std::shared_ptr<pf::Image> shapeImg;
    std::shared_ptr<ImageButton> arrowRight;
    std::shared_ptr<ImageButton> arrowLeft;
};
