#include "game/view/puzzle/FloatyTextField.h"

FloatyTextField::FloatyTextField() : pf::TextField(120, 40, "", "font_silver", 28, 0xffffff) {
    setPivotX(60);
    setPivotY(20);
    setTouchable(false);
}

void FloatyTextField::resetForPool() { setVisible(false); }
