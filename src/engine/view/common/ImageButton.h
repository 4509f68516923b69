#pragma once
// A button whose face is one image of a texture, with hover scaling on. Most buttons of the game are
// ImageButtons or derive from one; their views own them.
#include "engine/view/common/ButtonMechanic.h"

#include <memory>

namespace pf {
class Image;
class Texture;
}  // namespace pf

class ImageButton : public ButtonMechanic {
public:
    ImageButton(double x, double y, std::shared_ptr<pf::Texture> texture, Signal0* clickSignal = nullptr,
                bool quickClick = false, bool allowAnim = true, Signal0* clickSignalUp = nullptr,
                bool animOnUp = false, double width = 0, double height = 0, bool isTab = false);

    // Shows another face texture at the face's current size.
    virtual void updateTexture(std::shared_ptr<pf::Texture> texture);

    std::shared_ptr<pf::Image> baseImg;
    std::shared_ptr<pf::Texture> btnTexture;
};
