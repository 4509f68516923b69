#pragma once
// The shared tooltip: a small text bubble that pops up at a point when s_show is raised with a message
// and fades out on s_hide or when the application loses focus. The root view adds one, hidden, above
// the popups; the dashboard's helper buttons raise the notices, which nothing in this game does.
#include "platform/display/Sprite.h"
#include "signals/Signal0.h"
#include "signals/Signal3.h"

#include <memory>
#include <string>

namespace pf {
class Event;
class Scale9Image;
class Stage;
class TextField;
}  // namespace pf

class ToolTip : public pf::Sprite {
public:
    // x, y (the point the tip belongs to, in design points) and the message.
    static Signal3<double, double, std::string> s_show;
    static Signal0 s_hide;
    // The text's inset in the bubble.
    static constexpr double padding = 8;

    ToolTip();
    ~ToolTip() override;

    // An empty message changes nothing; a new one pops the bubble in again from nothing at (x + 3, y + 3).
    void onShow(double x, double y, std::string message);
    // Fades the bubble to nothing; it stays in the display, invisible.
    void onHide();
    void onDeactivate(pf::Event& event);

    std::shared_ptr<pf::Scale9Image> bg;
    std::shared_ptr<pf::TextField> text;

private:
    void listenForDeactivate(bool on);
    pf::Stage* listeningStage_ = nullptr;
};
