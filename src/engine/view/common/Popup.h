#pragma once
// The base window of every popup: a stretched background, an optional title bar and a close button,
// whether it may be closed, and the sounds of opening and closing. On closing it hands itself to the
// popup manager, which plays its exit animation and takes it off the screen. The popup registry
// builds its popups once and the manager shows the same objects again and again.
#include "engine/view/common/PopScale.h"
#include "platform/display/Sprite.h"
#include "signals/Signal0.h"

#include <memory>
#include <optional>
#include <string>

namespace pf {
class Image;
class TextField;
}  // namespace pf

class ImageButton;

class Popup : public pf::Sprite, public PopScale {
public:
    Popup(bool disposable = false, const std::string& title = "", int width = 600, int height = 380,
          const std::string& backgroundTexture = "popup_bg", const std::string& closeButtonTexture = "popup_closeX",
          std::optional<pf::Rectangle> scale9Grid = std::nullopt, double closeOffsetX = 0, double closeOffsetY = 0,
          double scale3FirstRegion = -1, double scale3SecondRegion = -1, bool center = true, bool instantClose = false);

    virtual const std::string& set_title(const std::string& text);
    virtual bool set_allowClose(bool value);
    virtual void setHeight(int height);
    virtual void removeBackground();
    // Closes the popup through the manager, when closing is allowed.
    virtual void onClose();
    // Runs each time the manager shows the popup while it is off the display, before its entry.
    virtual void initPopup();
    virtual bool get_allowClose() const { return _allowClose; }
    void dispose() override;

    int popupWidth;
    int popupHeight;
    int popupCenterX;
    int popupCenterY;
    std::shared_ptr<pf::DisplayObject> background;
    std::shared_ptr<pf::Image> titleBG;
    std::shared_ptr<pf::TextField> titleText;
    std::shared_ptr<ImageButton> btn_x;
    Signal0 s_close;
    std::string openSound;
    std::string closeSound;
    bool disposable;
    bool instantClose;

protected:
    bool _allowClose = true;
};
