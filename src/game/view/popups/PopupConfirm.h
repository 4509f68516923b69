#pragma once
// The two-button dialog: a title, a question, "Confirm" and "Cancel". Confirming runs the stored
// callback (and signal) 0.3 s after the press while the dialog leaves; cancelling only closes it
// unless a cancel callback is set. The popup registry builds one; the leave dialog derives from it.
#include "engine/view/common/Popup.h"

#include <functional>
#include <memory>

class PopupButton;
namespace pf {
struct Token;
}

class PopupConfirm : public Popup {
public:
    PopupConfirm(int width = 470, int height = 270);
    ~PopupConfirm() override;

    void init(const std::string& title, const std::string& text, const std::string& confirmLabel,
              const std::string& cancelLabel, std::function<void()> confirmCallback = nullptr,
              Signal0* confirmSignal = nullptr, std::function<void()> cancelCallback = nullptr);
    void initPopup() override;
    void onClose() override;

    std::shared_ptr<pf::TextField> text;
    std::shared_ptr<PopupButton> confirmBtn;
    std::shared_ptr<PopupButton> cancelBtn;
    Signal0 s_cancel;

protected:
    // The message's box ends a margin above the buttons' tops, so that a long message never runs
    // into them: it shrinks as a whole instead. Called once the message and buttons stand in place.
    void keepMessageClearOfButtons();
    void onConfirm();
    void onCancel();

    std::function<void()> confirmCallback_;
    Signal0* confirmSignal_ = nullptr;
    std::function<void()> cancelCallback_;
    std::shared_ptr<pf::Token> pending_;
};
