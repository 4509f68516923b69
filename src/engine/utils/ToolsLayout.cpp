// The display-object side of Tools: centring, whole-number sizes, texture insets, visibility and
// the liquid layout's moves.
#include "engine/utils/LiquidObject.h"
#include "engine/utils/Tools.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"

// The current x becomes the rest position, so the object must already be placed; a null object is
// ignored.
void Tools::liquify(const std::shared_ptr<pf::DisplayObject>& o, const std::string& toWhichSide) {
    if (!o) return;
    liquidObjects.push_back(LiquidObject{o, cut(o->x()), toWhichSide});
}

void Tools::moveLiquidObjects() {
    // Each x is computed from orgX and not from the current x, so repeated resizes do not add up.
    // With a pad of 100, a left object registered at 20 goes to 120 and a right one at 1100 goes
    // to 1000. The list holds weak pointers, and entries whose object is gone are skipped.
    for (const LiquidObject& lo : liquidObjects) {
        auto o = lo.o.lock();
        if (!o) continue;
        o->setX(lo.dockTo == "left" ? lo.orgX + liquidPad : lo.orgX - liquidPad);
    }
}

void Tools::center(pf::DisplayObject& o, bool centerPivot, bool onlyOnX, bool onlyOnY, int presetWidth,
                   int presetHeight) {
    if (centerPivot) {
        const pf::Rectangle own = o.bounds(&o);
        o.setPivotX(own.x + own.width / 2);
        o.setPivotY(own.y + own.height / 2);
        if (!onlyOnY) o.setX(cut(SCREEN_WIDTH * 0.5) + o.pivotX());
        if (!onlyOnX) o.setY(cut(SCREEN_HEIGHT * 0.5) + o.pivotY());
        return;
    }
    if (!onlyOnY) {
        // Any preset from 0 up replaces the measured size, which helps when the content's current
        // size is not the one to centre.
        const double w = presetWidth > -1 ? presetWidth : o.width();
        // x places the pivot, so its offset is added back: in a 720 wide space an object 200 wide
        // lands at 260 plus its pivot.
        o.setX((SCREEN_WIDTH - w) * 0.5 + o.pivotX());
    }
    if (!onlyOnX) {
        const double h = presetHeight > -1 ? presetHeight : o.height();
        o.setY((SCREEN_HEIGHT - h) * 0.5 + o.pivotY());
    }
}

// Moves the four texture corners inward by a fraction of the texture: a uPad of 0.01 samples from
// 0.01 to 0.99 across. Zero padding restores the full range.
void Tools::setImagePadding(pf::Image& img, double uPad, double vPad) {
    img.setTexCoords(0, uPad, vPad);
    img.setTexCoords(1, 1 - uPad, vPad);
    img.setTexCoords(2, uPad, 1 - vPad);
    img.setTexCoords(3, 1 - uPad, 1 - vPad);
}

void Tools::setVisible(pf::DisplayObject* o, bool isVisible) {
    if (o) o->setVisible(isVisible);
}

void Tools::roundAll(pf::DisplayObject& o) {
    o.setWidth(cut(o.width()));
    o.setHeight(cut(o.height()));
    roundPivot(o);
}

// Drops the fraction toward zero, so a pivot of 50.5 becomes 50.
void Tools::roundPivot(pf::DisplayObject& o) {
    o.setPivotX(cut(o.pivotX()));
    o.setPivotY(cut(o.pivotY()));
}
