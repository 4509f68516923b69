#pragma once
// The base window of every popup: a stretched background, an optional title bar and a close button,
// whether it may be closed, and the sounds of opening and closing. On closing it hands itself to the
// popup manager, which plays its exit animation and takes it off the screen. The popup registry
// builds its popups once and the manager shows the same objects again and again.
//
// A popup describes its window with a `PopupStyle`, naming only what differs from the defaults:
//     Popup({.title = "LEVEL UP!", .width = 314, .height = 416, .backgroundTexture = "announce_bg",
//            .scale3FirstRegion = 77, .scale3SecondRegion = 30})
// The background is a scale-9 image on `scale9Grid` when one is given, else a vertical scale-3 image
// when `scale3FirstRegion` is above -1, else a scale-9 image on the default grid. A new property of the
// window is a new field here with its default, read once by the constructor.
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

struct PopupStyle {
    // Disposed by the manager once it has left the screen after its first close.
    bool disposable = false;
    // Shown upper-cased on a title bar; "" for none.
    std::string title = "";
    // The background's size; -1 keeps the texture's size on that side.
    int width = 600;
    int height = 380;
    // "" for no background.
    std::string backgroundTexture = "popup_bg";
    std::string closeButtonTexture = "popup_closeX";
    std::optional<pf::Rectangle> scale9Grid = std::nullopt;
    // Moves the close button from 24 points in from the top right corner.
    double closeOffsetX = 0;
    double closeOffsetY = 0;
    double scale3FirstRegion = -1;
    double scale3SecondRegion = -1;
    // Stands the window's centre at the screen centre; else it stays at (0, 0).
    bool center = true;
    // The manager takes the popup off without an exit animation.
    bool instantClose = false;
};

class Popup : public pf::Sprite, public PopScale {
public:
    explicit Popup(const PopupStyle& style = {});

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
