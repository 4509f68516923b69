#pragma once
// The drop-down settings menu: a menu button that opens and closes a clipped list under it, and the
// sound, music, full-screen, help and back buttons. The sound button mutes the sound effects and keeps
// the choice in the setting "sfx" ("2" on, "1" off), which is read back when the menu is built: a muted
// player stays muted after a restart, and a player without the setting starts with "sfx" = "2" at
// full volume. The root view builds one and keeps it off the display; of its buttons, full screen,
// help and sound stand inside it.
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <vector>

namespace pf {
class Event;
class Scale3Image;
}  // namespace pf
class FSButton;
class HelpButton;
class ImageButton;
class ButtonMechanic;
class Model;

class MenuSettings : public pf::Sprite {
public:
    static constexpr const char* SFX_KEY = "sfx";
    static constexpr const char* SFX_ON = "2";
    static constexpr const char* SFX_OFF = "1";

    MenuSettings();
    ~MenuSettings() override;

    void onSfxClick();
    void onMusicClick();
    void onFullScreen();
    void onBackClick();
    void onMenuClickEvent();
    // Opens the menu when its button is toggled on, else closes it; manualToggle flips the button first.
    void onMenuClick(bool manualToggle = false);
    // Hides the buttons before the offset and stacks the rest from the top of the list.
    void rearrangeButtons(int lobbyButtonOffset);
    // Closes the open menu on a touch that begins outside it.
    void settingsBGClick(pf::Event& event);
    void addButton(const std::shared_ptr<ButtonMechanic>& button);

    // The list's clip height (the clip rectangle's height).
    double clipHeight() const;
    void setClipHeight(double height);

    Model* model = nullptr;
    std::shared_ptr<pf::Scale3Image> bg;
    int activeAreaWidth = 0;
    int bgBaseHeight = 0;
    int bgCenter = 0;
    std::shared_ptr<ImageButton> menuBtn;
    int buttonHeight = 0;
    std::shared_ptr<pf::Sprite> container;
    std::shared_ptr<ImageButton> backBtn;
    std::shared_ptr<FSButton> fsBtn;
    std::shared_ptr<HelpButton> helpBtn;
    std::shared_ptr<ImageButton> sfxBtn;
    std::shared_ptr<ImageButton> musicBtn;
    std::vector<std::shared_ptr<ButtonMechanic>> buttons;
    int activeAreaHeight = 0;
    pf::Point originXY;
    // The level screen's back action, which the root view installs (nothing when none is installed).
    std::function<void()> backAction;
};
