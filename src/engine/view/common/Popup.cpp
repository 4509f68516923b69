/*
 * Builds a popup window from its style and routes its closing. The constructor adds the
 * background, centres the pivot on it, then lays the title bar and close button on top. The button
 * is given s_close, whose listener onClose checks permission, plays the sound and passes the popup
 * to PopupManager::remove. Later calls may change the title, the background or the permission to
 * close.
 */
#include "engine/view/common/Popup.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/PopupManager.h"
#include "platform/anim/Juggler.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale3Image.h"
#include "platform/ui/Scale9Image.h"

#include <cmath>

namespace {

// Sets the drawn size of a stretched background (width or height -1 keeps that side).
void sizeBackground(pf::DisplayObject& bg, double width, double height) {
    // The stretched images take both sides in one call, so a side given as -1 is passed back at
    // its present size.
    if (auto* s9 = dynamic_cast<pf::Scale9Image*>(&bg)) {
        s9->setSize(width != -1 ? width : s9->width(), height != -1 ? height : s9->height());
    } else if (auto* s3 = dynamic_cast<pf::Scale3Image*>(&bg)) {
        s3->setSize(width != -1 ? width : s3->width(), height != -1 ? height : s3->height());
    } else {
        if (width != -1) bg.setWidth(width);
        if (height != -1) bg.setHeight(height);
    }
}

// The stretched background: a scale-9 image on the given grid, a vertical scale-3 image, or a scale-9
// image on the default grid.
std::shared_ptr<pf::DisplayObject> stretchedBackground(const std::string& texture,
                                                       const std::optional<pf::Rectangle>& grid, double first,
                                                       double second) {
    auto tex = GameAssets::texture(texture);
    // A given grid wins even when scale-3 regions are set as well. A first region of 0 still
    // selects the scale-3 image, since only -1 and below mean none.
    if (grid) return std::make_shared<pf::Scale9Image>(tex, *grid, 1.0);
    if (first > -1) return std::make_shared<pf::Scale3Image>(tex, first, second, pf::Scale3Image::VERTICAL);
    return std::make_shared<pf::Scale9Image>(tex, pf::Rectangle(113, 130, 217, 147));
}

}  // namespace

Popup::Popup(const PopupStyle& style)
    : popupWidth(style.width), popupHeight(style.height), popupCenterX(style.width / 2),
      popupCenterY(style.height / 2), disposable(style.disposable), instantClose(style.instantClose) {
    if (!style.backgroundTexture.empty()) {
        background = stretchedBackground(style.backgroundTexture, style.scale9Grid, style.scale3FirstRegion,
                                         style.scale3SecondRegion);
        sizeBackground(*background, style.width, style.height);
        addChild(background);
    }

    if (style.center) {
        // Measured while the background is the only child, so the title bar and the close button,
        // added later, do not shift the centre.
        const pf::Rectangle b = bounds(this);
        setPivotX(b.x + b.width / 2);
        setPivotY(b.y + b.height / 2);
        setPosition(360 + pivotX(), 640 + pivotY());
    }
    // Drops the pivot's fraction and takes the same whole amount off the position. A pivot of
    // 300.5 first gives x = 660.5, then pivot 300 and x = 360.5. Without centring, pivot and
    // position are both 0 and stay so.
    const double px = std::trunc(pivotX()), py = std::trunc(pivotY());
    setPivotX(px);
    setPivotY(py);
    setPosition(x() - px, y() - py);

    if (!style.title.empty()) {
        titleBG = GameAssets::image("popup_title_bg");
        titleBG->alignPivot();
        titleBG->setPosition(popupWidth / 2.0 - 2, 11);
        addChild(titleBG);
        titleText = std::make_shared<pf::TextField>(250, 34, Tools::upper(style.title), "font_silver", 36, 0xffffff);
        titleText->setAutoScale(true);
        titleText->alignPivot();
        titleText->setPosition(titleBG->x(), titleBG->y() - 14);
        addChild(titleText);
    }

    // A width of -1 means the texture's own width, so the button has to measure the background.
    // With width 600 and no offset it stands at x = 576, y = 24.
    const double w = style.width == -1 && background ? background->width() : style.width;
    btn_x = std::make_shared<ImageButton>(std::trunc(w - 24 + style.closeOffsetX), 24 + style.closeOffsetY,
                                          GameAssets::texture(style.closeButtonTexture), &s_close);
    addChild(btn_x);
    s_close.add(this, &Popup::onClose);
}

const std::string& Popup::set_title(const std::string& text) {
    if (titleText) titleText->setText(Tools::upper(text));
    return text;
}

bool Popup::set_allowClose(bool value) {
    _allowClose = value;
    // Allowing the close makes the button spring from a fifth of its size to full. Forbidding it
    // changes the flag alone and leaves the button as it looks.
    if (value && btn_x) {
        btn_x->setScale(0.2);
        pf::TweenOptions options;
        options.transition = "easeOutBackGentle";
        pf::Juggler::main().tween(btn_x, 0.4, std::move(options))->scaleTo(1).fadeTo(1);
    }
    return value;
}

void Popup::setHeight(int height) {
    if (background) sizeBackground(*background, -1, height);
}

void Popup::removeBackground() {
    if (!background) return;
    background->removeFromParent(true);
    background.reset();
}

void Popup::onClose() {
    // Asked through the virtual getter, so a subclass can refuse the close by overriding it.
    if (!get_allowClose()) return;
    if (!closeSound.empty()) pf::SoundPlayer::instance().playEffect(closeSound);
    // shared_from_this needs the popup to be owned by a shared_ptr already; the pointer it yields
    // also keeps the popup alive during the call.
    PopupManager::remove(shared_from_this(), disposable, instantClose);
}

void Popup::initPopup() {
    if (!openSound.empty()) pf::SoundPlayer::instance().playEffect(openSound);
}

void Popup::dispose() {
    pf::Sprite::dispose();
    s_close.dispose(false);
}
