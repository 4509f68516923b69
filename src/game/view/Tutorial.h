#pragma once
// The tutorial overlay: it walks the player through the steps of the tutorial model's flow. Each step
// moves the mascot, shows a framed instruction with highlighted words, a next and a skip button, can
// point the hint arrow at a control, and leaves only its click area open to touches on the views below.
// A step advances through its next button or a click inside its click area; both paths pass one guard,
// so one tap never advances twice. "hide" hides the overlay, "skip" and the end of the flow end the
// tutorial, which hands the screens back through the TutorialHost. The root view adds one, hidden; the
// level screen starts it at "puzzleBoard" when the player's showTutorial is set, which nothing sets.
//
// A new step is a row of the step table in Tutorial.cpp.
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace pf {
class Event;
class Quad;
class Scale9Image;
class Stage;
class TextField;
}  // namespace pf
class HintArrow;
class Model;
class Pimbo;
class PopupButton;

// What the overlay asks of the screens when the tutorial ends. The root view installs one that reaches
// the lobby and the level screen; the default does nothing; tests install a recorder.
class TutorialHost {
public:
    virtual ~TutorialHost() = default;
    // The lobby brings its logo and mascot back.
    virtual void adjustLogoAfterTutorial() {}
    // The level screen starts the puzzle that waited for the tutorial.
    virtual void startAfterTutorial() {}
};

class Tutorial : public pf::Sprite {
public:
    // A second advance within this many milliseconds of the last one is ignored.
    static constexpr double CLICK_GUARD_MS = 500;

    Tutorial();
    ~Tutorial() override;

    // The host for the end of the tutorial; nullptr restores the one that does nothing.
    void setHost(TutorialHost* host);

    void onShow(int flowIndex);
    void onNext();
    void onSkip();
    void onMouseClick(pf::Event& event);
    void hide();
    void setPimbo(double x, double y, bool animate = false);
    void setInstructions(const std::string& nextLabel, double x, double y, const std::string& text,
                         bool hasSkip = true);
    void setClickArea(double x, double y, double width, double height);
    void setArrow(bool show, double x = 0, double y = 0, bool backward = false);

    // The text of a step as shown ("rotatePieces" greets the player by name), or "" for a step
    // without one.
    std::string stepText(const std::string& step) const;

    Model* model = nullptr;
    std::vector<std::shared_ptr<pf::Quad>> clickBlockers;
    std::shared_ptr<Pimbo> pimbo;
    std::shared_ptr<pf::Scale9Image> textBG;
    std::shared_ptr<pf::TextField> text;
    std::shared_ptr<PopupButton> nextBtn;
    std::shared_ptr<PopupButton> skipBtn;
    std::shared_ptr<HintArrow> hintArrow;
    std::string what;
    pf::Rectangle clickArea;
    // Runtime milliseconds of the last accepted advance; 0 before the first.
    double lastClickTimestamp = 0;

private:
    // The one guard of both advancing paths: true (and remembered) when the last advance is old enough.
    bool takeAdvance();
    void onNextClick();
    void onSkipClick();
    void listenForClicks(bool on);
    void applyStep(const std::string& step);

    TutorialHost* host_ = nullptr;
    // The stage whose clicks the overlay hears; weak, since the stage may go first at exit.
    std::weak_ptr<pf::DisplayObject> listeningStage_;
};
