/*
 * Builds the crash popup as one picture centred on the stage, with a placeholder texture when the
 * package does not hold the picture.
 */
#include "PopupException.h"

#include "engine/Logger.h"
#include "engine/utils/Tools.h"
#include "platform/display/Image.h"
#include "platform/render/Texture.h"
#include "platform/runtime/AppPackage.h"

#include <vector>

PopupException::PopupException() {
    // Read straight from the package, not through the asset manager, which may be what failed.
    std::shared_ptr<pf::Texture> texture;
    if (auto bytes = pf::AppPackage::read(PICTURE)) {
        texture = pf::Texture::fromMemory(std::vector<uint8_t>(bytes->begin(), bytes->end()), PICTURE, 1.5);
    } else {
        Logger::log(std::string("PopupException: ") + PICTURE + " is missing; showing a plain panel");
        texture = pf::Texture::placeholder();
    }
    bg = std::make_shared<pf::Image>(texture);
    // With the pivot at the picture's middle, x and y place its centre and the 1.8 scale grows it
    // evenly to all sides.
    bg->setPivotX(bg->width() / 2);
    bg->setPivotY(bg->height() / 2);
    bg->setX(Tools::SCREEN_WIDTH / 2);
    bg->setY(Tools::SCREEN_HEIGHT / 2);
    bg->setScale(1.8);
    addChild(bg);
}
