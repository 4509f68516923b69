/*
 * Turns each reported launch into an update of a small JSON state and, when due, a question to the
 * player. The state is read, counted up and tested against the thresholds given to create, which
 * must therefore run first. An answer changes the state before it is saved, and the saved state
 * decides whether later launches ask again.
 */
#include "platform/runtime/RatePrompt.h"

#include "platform/runtime/AppStorage.h"
#include "platform/runtime/Clock.h"
#include "platform/support/Json.h"
#include "platform/support/Log.h"
#include "platform/support/UrlCoding.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace pf {

namespace {
// 86,400,000 ms. The 64-bit type carries into the day products below, which would overflow an int
// from 25 days on.
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

// No driver name means SDL video is not initialised, which counts as headless too.
bool headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}
}  // namespace

RatePrompt& RatePrompt::instance() {
    static RatePrompt prompt;
    return prompt;
}

void RatePrompt::create(const std::string& appId, const std::string& title, const std::string& message,
                        const std::string& accept, const std::string& postpone, const std::string& decline,
                        int launchesUntilPrompt, int daysUntilPrompt, int daysUntilReminder) {
    created_ = true;
    appId_ = appId;
    texts_ = {title, message, accept, postpone, decline};
    launchesUntilPrompt_ = launchesUntilPrompt;
    daysUntilPrompt_ = daysUntilPrompt;
    daysUntilReminder_ = daysUntilReminder;
}

void RatePrompt::applicationLaunched() {
    if (!created_) {
        log("Rate prompt: launched before it was created");
        return;
    }
    const int64_t now = Clock::current().epochMs();
    json state = json::object();
    // A missing or unreadable file leaves the empty object, so counting starts over at launch 1.
    if (const auto text = AppStorage::read(STATE_FILE)) {
        if (auto parsed = Json::parse(*text, STATE_FILE); parsed && parsed->is_object()) state = *parsed;
    }
    // The stored numbers are clamped before any arithmetic, so an edited or damaged file cannot
    // overflow the count or the elapsed time.
    const int launches = std::clamp(Json::get<int>(state, "launches", 0), 0, INT_MAX - 1) + 1;
    // With no stored first launch this is now, so zero days have elapsed and only a threshold of 0
    // days is met.
    const int64_t first = std::max<int64_t>(0, Json::get<int64_t>(state, "firstLaunch", now));
    state["launches"] = launches;
    state["firstLaunch"] = first;

    const bool done = Json::get<bool>(state, "rated", false) || Json::get<bool>(state, "declined", false);
    // With thresholds of 5 launches and 3 days, launch 5 asks only if 259,200,000 ms have passed
    // since the first. A missing remindAfter reads as 0 and holds nothing back.
    const bool due = launches >= launchesUntilPrompt_ && now - first >= daysUntilPrompt_ * kDayMs &&
                     now >= Json::get<int64_t>(state, "remindAfter", 0);
    if (!done && due) {
        if (const auto answer = ask()) {
            switch (*answer) {
                case Answer::Accept:
                    state["rated"] = true;
                    log("Rate prompt: the player will rate the game at " + storeUrl());
                    break;
                case Answer::Postpone:
                    // Only the reminder time is set, so the launch and day thresholds stay met and
                    // this alone delays the next question.
                    state["remindAfter"] = now + daysUntilReminder_ * kDayMs;
                    break;
                case Answer::Decline:
                    state["declined"] = true;
                    break;
            }
            // Saved before the handler runs, so the answer is already stored if the handler
            // throws.
            AppStorage::writeAtomic(STATE_FILE, Json::dump(state));
            if (onAnswer_) onAnswer_(*answer);
            return;
        }
    }
    // Reached when not due, already settled or unanswered. The count is still saved, and an
    // unanswered question comes up again at the next launch.
    AppStorage::writeAtomic(STATE_FILE, Json::dump(state));
}

std::optional<RatePrompt::Answer> RatePrompt::ask() {
    if (dialog_) return dialog_(texts_);
    if (headless()) {
        log("Rate prompt: \"" + texts_.title + "\" would ask now; no one can answer in this run");
        return std::nullopt;
    }
    // Each button's id is its Answer value, so the pressed id converts straight back. The text
    // pointers borrow from texts_, which must stay unchanged while the box is shown.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, int(Answer::Accept), texts_.accept.c_str()},
        {0, int(Answer::Postpone), texts_.postpone.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, int(Answer::Decline), texts_.decline.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = texts_.title.c_str();
    box.message = texts_.message.c_str();
    box.numbuttons = 3;
    box.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        log(std::string("Rate prompt: the message box could not be shown: ") + SDL_GetError());
        return std::nullopt;
    }
    if (pressed < 0) return Answer::Postpone;  // closed without a choice
    return Answer(pressed);
}

std::string RatePrompt::storeUrl() const {
    // Encoded so that reserved characters in the id cannot alter the query.
    const std::string id = UrlCoding::encode(appId_);
    return amazon_ ? "amzn://apps/android?p=" + id : "market://details?id=" + id;
}

}  // namespace pf
