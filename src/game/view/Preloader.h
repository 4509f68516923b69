#pragma once
// The splash over the screen while the main assets load: the backdrop, the splash picture, a
// progress bar and "LOADING..." then the percentage. It also holds a login and a merge screen that
// nothing opens. The root view builds it from the preloader files, feeds it the main load's progress,
// and fades it out and disposes it once the lobby stands.
#include "platform/display/Sprite.h"
#include "signals/Slot.h"

#include <memory>

namespace pf {
class Event;
class Image;
class Quad;
class TextField;
class Texture;
}  // namespace pf
class ProgressBar;

class Preloader : public pf::Sprite {
public:
    Preloader();
    ~Preloader() override;

    void loadingProgress(double ratio);
    void initLogin() { showHideLoginOptions(true); }
    void showHideLoginOptions(bool show);
    void showMerge(bool show);
    void onLoginButtonTouch(pf::Event& event);
    void onMergeButtonTouch(pf::Event& event);
    // Stops hearing the load progress, releases the bar's texture and disposes the children.
    void dispose() override;

    std::shared_ptr<pf::Image> img_bg;
    std::shared_ptr<pf::Image> preloaderImg;
    std::shared_ptr<ProgressBar> loadingBar;
    std::shared_ptr<pf::TextField> loadingText;
    std::shared_ptr<pf::Image> loginOptions;
    std::shared_ptr<pf::Quad> fbLoginHitBox;
    std::shared_ptr<pf::Quad> googleLoginHitBox;
    std::shared_ptr<pf::Quad> guestLoginHitBox;
    std::shared_ptr<pf::Image> guestMerge;
    std::shared_ptr<pf::Quad> mergeHitBox;
    std::shared_ptr<pf::Quad> dontMergeHitBox;
    std::shared_ptr<pf::Texture> tex_bar;
    std::shared_ptr<pf::Texture> tex_preloader;
    // The subscription to the asset manager's progress, held so that disposing ends it.
    SlotPtr progressSlot;

private:
    void connecting();
};
