#include "game/view/puzzle/FloatyTextField.h"

FloatyTextField::FloatyTextField() : pf::TextField(120, 40, "", "font_silver", 28, 0xffffff) {
    setPivotX(60);
    setPivotY(20);
    setTouchable(false);
    // A word wider than the box shrinks instead of breaking over two lines ("COMBO!" at 32).
    setAutoScale(true);
}

void FloatyTextField::resetForPool() { setVisible(false); }
