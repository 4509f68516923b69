/*
 * Puts one image on the button as its face and leaves touches, clicks and scaling to
 * ButtonMechanic. A missing texture is logged, and construction carries on.
 */
#include "engine/view/common/ImageButton.h"

#include "engine/Logger.h"
#include "platform/display/Image.h"
#include "platform/render/Texture.h"

ImageButton::ImageButton(double x, double y, std::shared_ptr<pf::Texture> texture, Signal0* clickSignal,
                         bool quickClick, bool allowAnim, Signal0* clickSignalUp, bool animOnUp, double width,
                         double height, bool isTab)
    : ButtonMechanic(x, y, clickSignal, quickClick, allowAnim, clickSignalUp, animOnUp, isTab),
      btnTexture(std::move(texture)) {
    if (!btnTexture) Logger::log("[Error] Button built without a texture");
    baseImg = std::make_shared<pf::Image>(btnTexture);
    // Zero means the image's own size on that axis, and proportions are not kept: width 0 with
    // height 50 changes the height alone.
    if (width != 0 || height != 0)
        baseImg->readjustSize(width != 0 ? width : baseImg->quadWidth(), height != 0 ? height : baseImg->quadHeight());
    addChild(baseImg);
    enableOverScale = true;
    preDisableOverScale = true;
}

void ImageButton::updateTexture(std::shared_ptr<pf::Texture> texture) {
    btnTexture = std::move(texture);
    baseImg->setTexture(btnTexture);
}
