#pragma once
// The rate-this-game question in the game's own look: the prompt's title, its message and three
// buttons (rate, later, decline). The rate prompt decides when to ask; this dialog is how it asks,
// drawn over the game while the game goes on. The answer goes to the prompt when the dialog has
// closed; closing it without a choice (its close button, a tap beside it) answers "later".
#include "engine/view/common/Popup.h"
#include "platform/runtime/RatePrompt.h"

#include <memory>

class PopupButton;
namespace pf {
class TextField;
}

class PopupRate : public Popup {
public:
    PopupRate();

    // Takes the prompt's texts and the callback that receives the answer; the caller shows it.
    void ask(const pf::RatePrompt::Texts& texts, pf::RatePrompt::AnswerCallback answer);
    void onClose() override;

    std::shared_ptr<pf::TextField> text;
    std::shared_ptr<PopupButton> acceptBtn;
    std::shared_ptr<PopupButton> postponeBtn;
    std::shared_ptr<PopupButton> declineBtn;

private:
    void choose(pf::RatePrompt::Answer answer);

    pf::RatePrompt::AnswerCallback answer_;
    pf::RatePrompt::Answer chosen_ = pf::RatePrompt::Answer::Postpone;
    Signal0 s_accept, s_postpone, s_decline;
};
