/*
 * Builds the toggle from a base image with a picture and a two-line label over it, and swaps
 * picture and label together whenever the toggled state is set.
 */
#include "game/view/puzzle/EdgesToggleButton.h"

#include "engine/model/GameAssets.h"
#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

EdgesToggleButton::EdgesToggleButton(double x, double y) : ImageButton(x, y, GameAssets::texture("pu_base")) {
    const double w = baseImg->width(), h = baseImg->height();
    middle = view::centredImage("invite_friends_button", w / 2, h / 2, 0.95);
    middle->setTouchable(false);
    addChild(middle);
    text = view::text(w, h - 2, "EDGES\nONLY", "font_silver", 19, 0xffffff);
    text->setLeading(-8);
    addChild(text);
}

bool EdgesToggleButton::set_toggled(bool value) {
    // The base class takes the state first; label and picture then follow the value passed, so
    // setting the same value twice just applies the same pair again.
    ImageButton::set_toggled(value);
    if (value) {
        text->setText("SHOW\nALL");
        view::retexture(*middle, "show_all_button");
    } else {
        text->setText("EDGES\nONLY");
        view::retexture(*middle, "invite_friends_button");
    }
    return value;
}
