#pragma once
// The stack transition for the UI kit's screen navigator: a pushed screen slides up into place and a
// popped one slides down, each over 0.5 s with "easeInOut", while the old screen leaves the other way.
// The root view builds one over its base's navigator, which never holds a screen; the game's screens
// are switched by the base's own slide.
#include <functional>
#include <memory>

namespace pf {
class DisplayObject;
class ScreenNavigator;
}  // namespace pf

class ScreenTransition {
public:
    static constexpr double DURATION = 0.5;

    explicit ScreenTransition(const std::shared_ptr<pf::ScreenNavigator>& navigator);

    // Slides newScreen up from below the navigator while oldScreen leaves upwards (either may be null).
    void pushTransition(const std::shared_ptr<pf::DisplayObject>& oldScreen,
                        const std::shared_ptr<pf::DisplayObject>& newScreen, std::function<void()> done);
    // The same downwards.
    void popTransition(const std::shared_ptr<pf::DisplayObject>& oldScreen,
                       const std::shared_ptr<pf::DisplayObject>& newScreen, std::function<void()> done);

    std::weak_ptr<pf::ScreenNavigator> navigator;
    double height = 1280;

private:
    void slide(const std::shared_ptr<pf::DisplayObject>& oldScreen, const std::shared_ptr<pf::DisplayObject>& newScreen,
               double direction, std::function<void()> done);
};
