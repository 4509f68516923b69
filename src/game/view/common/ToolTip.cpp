/*
 * Defines the tooltip's two static signals; each new tooltip starts hidden and untouchable.
 */
#include "game/view/common/ToolTip.h"

Signal3<double, double, std::string> ToolTip::s_show;
Signal0 ToolTip::s_hide;

ToolTip::ToolTip() {
    setVisible(false);
    setTouchable(false);
}
