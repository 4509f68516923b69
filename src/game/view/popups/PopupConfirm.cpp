/*
 * Serves many questions with one dialog: init loads the texts and actions, and a press closes the
 * dialog while the chosen action waits on the main juggler. The delayed tweens have the pending_
 * token as their target, which lets the destructor cancel an action that has not run yet.
 */
#include "game/view/popups/PopupConfirm.h"

#include "engine/utils/Tools.h"
#include "game/view/common/ViewTools.h"
#include "game/view/common/PopupButton.h"
#include "platform/anim/Juggler.h"
#include "platform/text/TextField.h"

PopupConfirm::PopupConfirm(int width, int height)
    : Popup({.title = "Confirm", .width = width, .height = height, .backgroundTexture = "announce_bg",
             .scale3FirstRegion = 77, .scale3SecondRegion = 30}) {
    popScaleAmount = 1.7;
    closeSound = "sfx_button_click2";
    text = view::text(400, 200, "YOUR PUZZLE IS STILL NOT COMPLETE! ARE YOU SURE YOU WANT TO LEAVE?", "font_flat", 30,
                      0x622626, true);
    text->setPosition(32, 0);
    addChild(text);
    confirmBtn = std::make_shared<PopupButton>(157, 204, "Confirm", 130, 66, 30, nullptr, PopupButton::PINK);
    confirmBtn->s_click->add(this, &PopupConfirm::onConfirm);
    addChild(confirmBtn);
    cancelBtn = std::make_shared<PopupButton>(299, 204, "Cancel", 130, 66, 30, &s_cancel, PopupButton::PINK);
    s_cancel.add(this, &PopupConfirm::onCancel);
    addChild(cancelBtn);
    pending_ = std::make_shared<pf::Token>();
}

PopupConfirm::~PopupConfirm() { pf::Juggler::main().removeTweens(pending_); }

void PopupConfirm::init(const std::string& title, const std::string& message, const std::string& confirmLabel,
                        const std::string& cancelLabel, std::function<void()> confirmCallback, Signal0* confirmSignal,
                        std::function<void()> cancelCallback) {
    // onClose leaves this button untouchable, so a reused dialog needs init before it can confirm
    // again. Each init also replaces all three actions, so an omitted argument clears the one from
    // the last question.
    confirmBtn->setTouchable(true);
    set_title(title);
    text->setText(Tools::upper(message));
    confirmBtn->set_label(confirmLabel);
    cancelBtn->set_label(cancelLabel);
    confirmCallback_ = std::move(confirmCallback);
    confirmSignal_ = confirmSignal;
    cancelCallback_ = std::move(cancelCallback);
}

void PopupConfirm::initPopup() {
    Popup::initPopup();
    confirmBtn->startAnimation();
    cancelBtn->startAnimation();
}

void PopupConfirm::onClose() {
    // Stops a second tap from confirming again while the dialog leaves.
    confirmBtn->setTouchable(false);
    confirmBtn->stopAnimation();
    cancelBtn->stopAnimation();
    Popup::onClose();
}

void PopupConfirm::onConfirm() {
    set_allowClose(true);
    // Copies are taken so that an init within the next 0.3 s cannot change what this press runs.
    // The signal is only a pointer, so its owner must keep it alive until then.
    Signal0* signal = confirmSignal_;
    auto callback = confirmCallback_;
    pf::TweenOptions options;
    options.onComplete = [signal, callback] {
        if (signal) signal->dispatch();
        if (callback) callback();
    };
    // With neither a signal nor a callback nothing is scheduled. With both, the signal is raised
    // before the callback runs.
    if (signal || callback) pf::Juggler::main().tween(pending_, 0.3, std::move(options));
    onClose();
}

void PopupConfirm::onCancel() {
    // Only a cancel with a callback forces closing to be allowed; otherwise that setting stays as
    // it was.
    if (cancelCallback_) {
        set_allowClose(true);
        auto callback = cancelCallback_;
        pf::TweenOptions options;
        options.onComplete = [callback] { callback(); };
        pf::Juggler::main().tween(pending_, 0.3, std::move(options));
    }
    onClose();
}
