#pragma once
// Holds screens by id and shows one at a time, sliding the new screen in from the right while the
// old one leaves to the left. The root view builds one and may give it no screen at all; the game's
// own screen switching is the engine's. Raises "change" when a screen was shown or cleared and
// "transitionComplete" when a slide has ended.
#include "platform/display/Sprite.h"

#include <map>
#include <string>

namespace pf {

class ScreenNavigator : public Sprite {
public:
    static constexpr const char* TRANSITION_COMPLETE = "transitionComplete";

    ScreenNavigator() = default;
    ~ScreenNavigator() override;

    // The width a slide travels (the design width unless set).
    double slideWidth = 720;
    double transitionDuration = 0.25;
    std::string transitionEase = "easeOut";

    void addScreen(const std::string& id, DisplayObjectPtr screen);
    // Removes a screen; the one showing is taken off the display first.
    void removeScreen(const std::string& id);
    bool hasScreen(const std::string& id) const { return screens_.count(id) != 0; }
    int numScreens() const { return int(screens_.size()); }

    // Shows the screen (sliding unless instant or nothing was shown); an unknown id is logged and
    // changes nothing. Returns the screen or nullptr.
    DisplayObjectPtr showScreen(const std::string& id, bool instant = false);
    void clearScreen();
    const std::string& activeScreenID() const { return activeId_; }
    DisplayObjectPtr activeScreen() const;
    bool isTransitionActive() const { return leaving_ != nullptr; }

private:
    void finishTransition();

    std::map<std::string, DisplayObjectPtr> screens_;
    std::string activeId_;
    DisplayObjectPtr leaving_;
};

}  // namespace pf
