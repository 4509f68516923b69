#pragma once
// The popup manager's record of one shown or waiting object, and the entry and exit animations its
// codes name. Callers pass the codes as plain numbers; the manager runs the animations when it shows
// and removes objects.
#include "platform/display/Rectangle.h"

#include <functional>
#include <memory>

namespace pf {
class DisplayObject;
}

class PopupConfig {
public:
    static constexpr int POP_INSTANT = 0;
    static constexpr int POP_SCALE = 1;
    static constexpr int POP_SLIDE_FROM_RIGHT = 2;
    static constexpr int POP_SCALE_SLOWER = 3;
    static constexpr int POP_DROP_FROM_TOP = 4;
    static constexpr int POP_RISE_FROM_BOTTOM = 5;
    static constexpr int POP_DROP_FROM_TOP_LINEAR = 6;
    static constexpr int POP_FADE = 7;
    static constexpr int POP_RISE_FROM_BOTTOM_ELASTIC = 8;
    static constexpr int POP_RISE_FROM_BOTTOM_SLOWER = 9;

    static constexpr int EXIT_SCALE = 0;
    static constexpr int EXIT_SLIDE_FROM_RIGHT = 1;
    static constexpr int EXIT_DROP_FROM_TOP = 2;
    static constexpr int EXIT_RISE_FROM_BOTTOM = 3;
    static constexpr int EXIT_SLIDE_FROM_LEFT = 4;
    static constexpr int EXIT_FADE = 5;
    static constexpr int EXIT_INSTANT = 6;

    explicit PopupConfig(std::shared_ptr<pf::DisplayObject> displayObject = nullptr, int popAnim = 0,
                         bool darkenBG = false, bool isModal = true, int exitAnim = 0);

    std::shared_ptr<pf::DisplayObject> displayObject;
    int popAnim;
    int exitAnim;
    bool darkenBG;
    bool isModal;

    // The scale the manager shows o at: its popScaleAmount when it carries one, else 1; lowered
    // so that o, title and close button included, fits the visible part of the screen in height
    // with a margin above and below (a tablet's window crops the design space top and bottom).
    static double popScaleOf(const pf::DisplayObject& o, const pf::Rectangle& visible = pf::Rectangle(0, 0, 720, 1280));
    static constexpr double VISIBLE_MARGIN = 16;
    // Places o at the screen centre and starts the entry animation of code at scale s; an unknown
    // code only centres it.
    static void runEntryAnimation(const std::shared_ptr<pf::DisplayObject>& o, int code, double s);
    // Starts the exit animation of code (an unknown code scales down as code 0); done runs at its end.
    static void runExitAnimation(const std::shared_ptr<pf::DisplayObject>& o, int code, std::function<void()> done);
};
