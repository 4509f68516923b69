#pragma once
// The native rate-this-app prompt. The game hands it its texts and thresholds once, then tells it of
// each launch; the prompt keeps its own count in application storage and decides whether to ask.
// It asks through the dialog the game installs, drawn in the game and answered later, so the game
// never stops for it; with no dialog installed it writes a log line and gives no answer. Main
// thread only.
#include <functional>
#include <optional>
#include <string>

namespace pf {

class RatePrompt {
public:
    enum class Answer { Accept, Postpone, Decline };
    struct Texts {
        std::string title, message, accept, postpone, decline;
    };
    // Shows the question and returns at once; calls answer with the player's choice when it is
    // made (never, when the question is dismissed unanswered). The answer may also come at once.
    using AnswerCallback = std::function<void(Answer)>;
    using Dialog = std::function<void(const Texts&, AnswerCallback answer)>;

    static constexpr const char* STATE_FILE = "ratePrompt.json";

    static RatePrompt& instance();
    // Whether this device has a prompt at all (it has, on the desktop and headless alike).
    static bool isSupported() { return true; }

    // Texts and thresholds: ask from the launchesUntilPrompt-th launch on, once daysUntilPrompt
    // days have passed since the first launch, and after a "later" again once daysUntilReminder days
    // have passed (0: at the next launch).
    void create(const std::string& appId, const std::string& title, const std::string& message,
                const std::string& accept, const std::string& postpone, const std::string& decline,
                int launchesUntilPrompt, int daysUntilPrompt, int daysUntilReminder);
    void setUseAmazonStore(bool amazon) { amazon_ = amazon; }
    // Counts a launch and asks when the thresholds are met and the player neither rated nor declined.
    void applicationLaunched();

    // Called with each answer the player gives.
    void setAnswerHandler(std::function<void(Answer)> handler) { onAnswer_ = std::move(handler); }
    // The dialog that asks; nullptr for none.
    void setDialog(Dialog dialog) { dialog_ = std::move(dialog); }

private:
    RatePrompt() = default;
    std::string storeUrl() const;

    bool created_ = false;
    std::string appId_;
    Texts texts_;
    int launchesUntilPrompt_ = 0;
    int daysUntilPrompt_ = 0;
    int daysUntilReminder_ = 0;
    bool amazon_ = false;
    Dialog dialog_;
    std::function<void(Answer)> onAnswer_;
};

}  // namespace pf
