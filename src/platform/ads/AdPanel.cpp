#include "platform/ads/AdPanel.h"

#include "platform/ads/AdService.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"

#include <algorithm>

namespace pf {

namespace {
// The panel is owned here, but the stage is only watched, so an installed panel does not keep the
// stage alive.
struct Installed {
    std::shared_ptr<AdPanel> panel;
    std::weak_ptr<Stage> stage;
};
Installed& installed() {
    static Installed i;
    return i;
}
constexpr double kCloseSize = 110;
constexpr double kBarHeight = 16;
}  // namespace

void AdPanel::install(Stage& stage, double width, double height, const std::string& fontName) {
    installed().panel = std::make_shared<AdPanel>(width, height, fontName);
    installed().stage = std::dynamic_pointer_cast<Stage>(stage.shared());
    AdService::Presenter presenter;
    // The callbacks capture nothing and look the panel up at each call, so they act on whichever
    // is installed then and do nothing once it is gone.
    presenter.show = [] {
        auto stage = installed().stage.lock();
        auto& panel = installed().panel;
        if (!stage || !panel) return;
        // Laid out anew at every showing: the window's shape may have changed since the last.
        panel->layOut(stage->windowArea(), stage->visibleArea());
        panel->refresh();
        stage->addChild(panel);  // on top of everything
    };
    presenter.update = [] {
        if (installed().panel) installed().panel->refresh();
    };
    presenter.hide = [] {
        if (installed().panel) installed().panel->removeFromParent();
    };
    AdService::instance().setPresenter(std::move(presenter));
}

void AdPanel::uninstall() {
    // The callbacks are withdrawn first, so the service no longer holds them when the panel is
    // dropped.
    AdService::instance().setPresenter({});
    if (installed().panel) installed().panel->removeFromParent();
    installed() = {};
}

std::shared_ptr<AdPanel> AdPanel::current() { return installed().panel; }

// Children are added from back to front: the background lies lowest and the close button's letter
// above its square. The texts and the bar take no touches, so a press on the letter reaches the
// square beneath.
AdPanel::AdPanel(double width, double height, const std::string& fontName) {
    // The background takes every touch, so nothing of the game below can be touched.
    background_ = addChild(std::make_shared<Quad>(width, height, BACKGROUND_COLOR));
    label_ = addChild(std::make_shared<TextField>(width - 80, 200, "TEST ADVERT", fontName, 48, 0xffffff));
    label_->setTouchable(false);
    countdownText_ = addChild(std::make_shared<TextField>(width - 80, 80, "", fontName, 36, 0xffffff));
    countdownText_->setTouchable(false);
    bar_ = addChild(std::make_shared<Quad>(width, kBarHeight, 0xffcc00));
    bar_->setTouchable(false);
    close_ = addChild(std::make_shared<Quad>(kCloseSize, kCloseSize, CLOSE_COLOR));
    closeText_ = addChild(std::make_shared<TextField>(kCloseSize, kCloseSize, "X", fontName, 60, 0x222222));
    closeText_->setTouchable(false);
    close_->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        auto* touch = TouchEvent::from(e);
        // Acts when the finger lifts, not when it goes down.
        if (touch && touch->getTouch(close_.get(), TouchPhase::ENDED)) AdService::instance().close();
    });
    // Escape (the phone's back button) closes the advert as its close button does.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        // The key listener is added at the first showing and kept through later ones, so showing
        // the panel again does not add a second that would close twice.
        if (!stage() || keyListener_) return;
        auto keyStage = std::dynamic_pointer_cast<Stage>(stage()->shared());
        if (!keyStage) return;
        keyStage_ = keyStage;
        keyListener_ = keyStage->addEventListener(KeyboardEvent::KEY_DOWN, [this](Event& e) {
            auto* key = dynamic_cast<KeyboardEvent*>(&e);
            // The listener stays on the stage while the panel is hidden. Without the stage() test,
            // Escape during play would also call close.
            if (key && stage() && (key->keyCode() == Keyboard::ESCAPE || key->keyCode() == Keyboard::BACK))
                AdService::instance().close();
        });
    });
    // Gives the panel a usable layout from the design size until the first showing supplies the
    // real window.
    const Rectangle whole(0, 0, width, height);
    layOut(whole, whole);
}

AdPanel::~AdPanel() {
    // The listener captures this, so it must leave a stage that outlives the panel.
    if (auto keyStage = keyStage_.lock(); keyStage && keyListener_)
        keyStage->removeEventListener(KeyboardEvent::KEY_DOWN, keyListener_);
}

void AdPanel::layOut(const Rectangle& window, const Rectangle& visible) {
    // The background covers the whole window, bars included; everything to read or press stands
    // inside the visible part, which a squarer window crops out of the design space.
    background_->setPosition(window.x, window.y);
    background_->readjustSize(window.width, window.height);
    // Kept for refresh, which sizes the bar from the visible width.
    visible_ = visible;
    label_->setWidth(visible.width - 80);
    label_->setPosition(visible.x + 40, visible.y + visible.height * 0.35);
    countdownText_->setWidth(visible.width - 80);
    countdownText_->setPosition(visible.x + 40, label_->y() + 220);
    bar_->setPosition(visible.x, visible.bottom() - kBarHeight);
    close_->setPosition(visible.right() - kCloseSize - 20, visible.y + 20);
    closeText_->setPosition(close_->x(), close_->y());
}

// Rewrites the texts and the bar from the service's present state, so it can be called at any time
// and as often as needed. At zero seconds the countdown gives way to a closing text.
void AdPanel::refresh() {
    const AdService& ads = AdService::instance();
    const bool video = ads.showingKind() == AdKind::RewardedVideo;
    label_->setText(video ? "TEST ADVERT\nREWARDED VIDEO" : "TEST ADVERT\nINTERSTITIAL");
    const int left = ads.secondsLeft();
    if (left > 0)
        countdownText_->setText((video ? "REWARD IN " : "ENDS IN ") + std::to_string(left));
    else
        countdownText_->setText(video ? "REWARD EARNED" : "THANK YOU");
    const double total = ads.settings().watchSeconds;
    // With 2 of 5 seconds left the share is 0.4, a bar 288 wide on a visible width of 720. A total
    // of zero gives 0 without dividing.
    const double share = total > 0 ? std::clamp(double(left) / total, 0.0, 1.0) : 0.0;
    bar_->setVisible(share > 0);
    // An empty bar is hidden instead of being resized to no width.
    if (share > 0) bar_->readjustSize(visible_.width * share, kBarHeight);
}

}  // namespace pf
