#pragma once
// The shared tooltip over the popups. The root view adds one, hidden; the helper buttons ask for it
// through the static notices, which nothing on the main road raises.
#include "platform/display/Sprite.h"
#include "signals/Signal0.h"
#include "signals/Signal3.h"

#include <string>

class ToolTip : public pf::Sprite {
public:
    static Signal3<double, double, std::string> s_show;
    static Signal0 s_hide;

    ToolTip();
};
