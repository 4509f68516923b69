/*
 * Puts one question to the player and hands back one answer. ask() fills in the texts and stores
 * the callback, a button records its choice through choose(), and onClose() delivers what was
 * recorded. ask() therefore has to come before the dialog is shown.
 */
#include "game/view/popups/PopupRate.h"

#include "engine/utils/Tools.h"
#include "game/view/common/PopupButton.h"
#include "game/view/common/ViewTools.h"
#include "platform/text/TextField.h"

PopupRate::PopupRate()
    : Popup({.title = "Thank you!", .width = 314, .height = 352, .backgroundTexture = "announce_bg",
             .scale3FirstRegion = 77, .scale3SecondRegion = 30}) {
    popScaleAmount = 2;
    closeSound = "sfx_button_click2";
    text = view::text(264, 112, "", "font_flat", 24, 0x622626, true);
    text->setPosition(25, 52);
    addChild(text);
    acceptBtn = std::make_shared<PopupButton>(157, 198, "Okey!", 220, 52, 30, &s_accept, PopupButton::GREEN);
    postponeBtn = std::make_shared<PopupButton>(157, 256, "Later", 220, 52, 30, &s_postpone, PopupButton::PINK);
    declineBtn = std::make_shared<PopupButton>(157, 314, "I don't like it", 220, 52, 26, &s_decline, PopupButton::BLUE);
    for (const auto& b : {acceptBtn, postponeBtn, declineBtn}) addChild(b);
    s_accept.add([this] { choose(pf::RatePrompt::Answer::Accept); });
    s_postpone.add([this] { choose(pf::RatePrompt::Answer::Postpone); });
    s_decline.add([this] { choose(pf::RatePrompt::Answer::Decline); });
}

void PopupRate::ask(const pf::RatePrompt::Texts& texts, pf::RatePrompt::AnswerCallback answer) {
    set_title(texts.title);
    text->setText(Tools::upper(texts.message));
    acceptBtn->set_label(texts.accept);
    postponeBtn->set_label(texts.postpone);
    declineBtn->set_label(texts.decline);
    answer_ = std::move(answer);
    // Clears the choice left by the last question; otherwise closing without a button after an
    // earlier Accept would answer Accept again.
    chosen_ = pf::RatePrompt::Answer::Postpone;
}

void PopupRate::choose(pf::RatePrompt::Answer answer) {
    // Set before onClose(), which reads it for the answer.
    chosen_ = answer;
    onClose();
}

void PopupRate::onClose() {
    Popup::onClose();
    // One answer per question, given once the dialog is on its way out.
    if (auto answer = std::move(answer_)) {
        // A moved-from std::function has no specified content, so it is emptied by hand, before
        // the call, so that a callback which asks again keeps its new one.
        answer_ = nullptr;
        answer(chosen_);
    }
}
