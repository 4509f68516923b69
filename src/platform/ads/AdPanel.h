#pragma once
// The stand-in advertising service's test advert on screen: a full-screen panel over the stage with
// a label naming the kind of advert, a countdown (text and a shrinking bar) and a close button.
// Closing (the button, or Escape / the back button) before the countdown has run out earns no
// reward. It lays itself out in the part of the design space the window shows. install() makes the panel the
// service's presenter for a stage; the panel lives until uninstall().
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace pf {

class Quad;
class Stage;
class TextField;

class AdPanel : public Sprite {
public:
    static constexpr uint32_t BACKGROUND_COLOR = 0x1d2b53;
    static constexpr uint32_t CLOSE_COLOR = 0xe0e0e0;

    // Shows the service's adverts over this stage (design size width by height).
    static void install(Stage& stage, double width = 720, double height = 1280,
                        const std::string& fontName = "font_flat");
    static void uninstall();
    // The installed panel, or null.
    static std::shared_ptr<AdPanel> current();

    AdPanel(double width, double height, const std::string& fontName);
    ~AdPanel() override;

    // Covers the window (stage points, bars included) and puts the texts, the countdown bar and
    // the close button inside its visible part. Done at every showing.
    void layOut(const Rectangle& window, const Rectangle& visible);

    // Reads the service's advert and countdown into the label, text and bar.
    void refresh();
    const std::shared_ptr<Quad>& closeButton() const { return close_; }
    const std::shared_ptr<TextField>& label() const { return label_; }
    const std::shared_ptr<TextField>& countdown() const { return countdownText_; }

private:
    Rectangle visible_;
    std::weak_ptr<Stage> keyStage_;
    ListenerId keyListener_ = 0;
    std::shared_ptr<Quad> background_;
    std::shared_ptr<Quad> bar_;
    std::shared_ptr<Quad> close_;
    std::shared_ptr<TextField> label_;
    std::shared_ptr<TextField> countdownText_;
    std::shared_ptr<TextField> closeText_;
};

}  // namespace pf
