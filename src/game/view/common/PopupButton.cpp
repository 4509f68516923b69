/*
 * Builds a popup button whose plate and label sit in one container, so scaling that container
 * moves both together. startAnimation runs two endless breathing loops on it, one per axis, the
 * vertical one started 0.2 s later through a tween on the verticalStart_ token. Each loop renews
 * itself by calling breathe again when its return tween ends, until stopAnimation removes the
 * tweens. makeToggle turns the same button into a check box whose mark set_toggled then fades and
 * scales.
 */
#include "game/view/common/PopupButton.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/support/Random.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale3Image.h"

#include <cmath>

// PINK has no case of its own and falls to the default, so an unknown code still gets a plate.
std::string PopupButton::plateTexture(int color) {
    switch (color) {
        case GREEN: return "popup_btn_green";
        case YELLOW: return "popup_btn_yellow";
        case BUY: return "popup_btn_buy";
        case BLUE: return "popup_btn_blue";
        default: return "popup_btn";
    }
}

PopupButton::PopupButton(double x, double y, const std::string& text, int width, int height, double fontSize,
                         Signal0* clickSignal, int color)
    : ButtonMechanic(x, y, clickSignal), buttonWidth(width), buttonHeight(height) {
    enableOverScale = true;
    container = std::make_shared<pf::Sprite>();
    btnImg = GameAssets::scale3Image(plateTexture(color), 88, 2);
    btnImg->setSize(width, height);
    container->addChild(btnImg);
    textField = view::text(width, height, Tools::upper(text), "font_silver", fontSize, 0xffffff, true);
    textField->setLeading(-7);
    container->addChild(textField);
    // Pivot and position are both the centre, so the container lies where it would at (0, 0) but
    // scales about its middle; without this, breathing would push the button right and down.
    container->setPivotX(width / 2.0);
    container->setPivotY(height / 2.0);
    container->setPosition(width / 2.0, height / 2.0);
    addChild(container);
    verticalStart_ = std::make_shared<pf::Token>();
}

PopupButton::~PopupButton() {
    // Drops a vertical start still waiting on the main clock. The breathing callbacks hold only
    // weak pointers, so they do nothing once the button is gone.
    pf::Juggler::main().removeTweens(verticalStart_);
}

void PopupButton::set_label(const std::string& text) { textField->setText(Tools::upper(text)); }

// One breath of one axis: out to the peak, back to 1, then again. It uses shared_from_this, so the
// button must already be owned by a shared_ptr, which rules out a call from the constructor.
void PopupButton::breathe(bool vertical) {
    std::weak_ptr<pf::Sprite> weak = container;
    auto self = std::static_pointer_cast<PopupButton>(shared_from_this());
    std::weak_ptr<PopupButton> weakSelf = self;
    const double peak = vertical ? 1.035 : 1.02;
    auto setter = [vertical](pf::Sprite& s, double v) { vertical ? s.setScaleY(v) : s.setScaleX(v); };
    auto getter = [vertical](pf::Sprite& s) { return vertical ? s.scaleY() : s.scaleX(); };
    pf::Juggler& clock = pf::Juggler::main();
    pf::TweenOptions out;
    out.transition = "easeInOutSine";
    // The length varies from 0.9 to 1.1 s, so buttons started together drift apart. "sx" and "sy"
    // name the axes separately, as both loops tween the same container.
    clock.tween(container, 1 + pf::Random::real(-0.1, 0.1), std::move(out))->animate(vertical ? "sy" : "sx", getter, setter, peak);
    pf::TweenOptions back;
    back.transition = "easeInOutSine";
    // Holds the return until the way out is about over, so a whole breath takes about 2 s.
    back.delay = 1;
    back.onComplete = [weakSelf, vertical] {
        if (auto s = weakSelf.lock()) s->breathe(vertical);
    };
    clock.tween(container, 1 + pf::Random::real(-0.1, 0.1), std::move(back))->animate(vertical ? "sy" : "sx", getter, setter, 1.0);
}

void PopupButton::startAnimation() {
    // Clears the loops of an earlier start; otherwise a second call would leave two chains running
    // on each axis.
    stopAnimation();
    breathe(false);
    std::weak_ptr<PopupButton> weak = std::static_pointer_cast<PopupButton>(shared_from_this());
    pf::TweenOptions options;
    options.onComplete = [weak] {
        if (auto s = weak.lock()) s->breathe(true);
    };
    pf::Juggler::main().tween(verticalStart_, 0.2, std::move(options));
}

void PopupButton::stopAnimation() {
    pf::Juggler::main().removeTweens(container);
    pf::Juggler::main().removeTweens(verticalStart_);
}

// Meant to be called once, after construction: it adds new children each time. The mark takes its
// state from get_toggled at once, without a tween.
void PopupButton::makeToggle(double checkboxOffsetX, double textSpacing) {
    isToggle = true;
    textField->setHAlign("left");
    checkbox = view::centredImage("friend_vee_bg", checkboxOffsetX, buttonHeight / 2.0);
    quad = GameAssets::image("bg_color_plain");
    quad->setWidth(50);
    quad->setHeight(checkbox->height());
    quad->setAlpha(0.01);
    // The checkbox is placed by its centre and the quad by its top left corner, hence the half
    // sizes taken off.
    quad->setPosition(checkbox->x() - checkbox->width() / 2, checkbox->y() - checkbox->height() / 2);
    container->addChild(quad);
    container->addChild(checkbox);
    vee = view::centredImage("friend_vee", checkbox->x(), checkbox->y());
    vee->setAlpha(get_toggled() ? 1 : 0);
    vee->setScale(get_toggled() ? 1 : 0.2);
    container->addChild(vee);
    // The label starts right of the box and keeps the rest of the width. With a box 40 wide at x
    // 23 and spacing 8, left is 23 + 20 + 8 = 51, and a 300 wide button leaves the label 249.
    const double left = std::trunc(checkbox->x() + checkbox->width() / 2 + textSpacing);
    textField->setX(left);
    textField->setWidth(buttonWidth - left);
}

bool PopupButton::set_toggled(bool value) {
    ButtonMechanic::set_toggled(value);
    // The mark exists only after makeToggle; a plain button just keeps the state in the base
    // class.
    if (isToggle && vee) {
        // Removes the tween of an earlier toggle, so quick taps do not leave two tweens pulling
        // the mark opposite ways.
        pf::Juggler::main().removeTweens(vee);
        pf::TweenOptions options;
        options.transition = "easeOut";
        pf::Juggler::main().tween(vee, 0.15, std::move(options))->scaleTo(value ? 1 : 0.2).fadeTo(value ? 1 : 0);
    }
    return value;
}
