#pragma once
// The popups' text button: an upper-cased label on a coloured plate that stretches to any width,
// with a slow breathing animation and an optional check-box mode. Popups and cards own their
// buttons; the five plate texture sets are shared by every button.
#include "engine/view/common/ButtonMechanic.h"

#include <memory>
#include <string>

namespace pf {
class Image;
class Scale3Image;
class TextField;
struct Token;
}  // namespace pf

class PopupButton : public ButtonMechanic {
public:
    static constexpr int PINK = 1;
    static constexpr int GREEN = 2;
    static constexpr int YELLOW = 3;
    static constexpr int BUY = 4;
    static constexpr int BLUE = 5;

    PopupButton(double x = 0, double y = 0, const std::string& text = "", int width = 0, int height = 0,
                double fontSize = 30, Signal0* clickSignal = nullptr, int color = PINK);
    ~PopupButton() override;

    // The plate texture of a colour code; any code but 2 to 5 gives the pink one.
    static std::string plateTexture(int color);

    void set_label(const std::string& text);
    void startAnimation();
    void stopAnimation();
    void makeToggle(double checkboxOffsetX = 23, double textSpacing = 8);
    bool set_toggled(bool value) override;

    std::shared_ptr<pf::Sprite> container;
    std::shared_ptr<pf::Scale3Image> btnImg;
    std::shared_ptr<pf::TextField> textField;
    int buttonWidth;
    int buttonHeight;
    bool isToggle = false;
    std::shared_ptr<pf::Image> checkbox;
    std::shared_ptr<pf::Image> vee;
    std::shared_ptr<pf::Image> quad;

private:
    void breathe(bool vertical);

    std::shared_ptr<pf::Token> verticalStart_;
};
