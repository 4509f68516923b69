/*
 * Takes an advert of either kind from request to reward notice, timed by delayed calls on
 * Juggler::main(). load() schedules the answer, answer() decides between a fill and a failure,
 * show() uses up the ready flag and starts the ticker, and close() compares the time watched with
 * watchSeconds to decide whether a notice goes out. Pending, ready and show-on-load flags are kept
 * per kind, while the screen is shared by both. answer(), show() and close() change the state
 * before they call listeners or the presenter, so those may call back in.
 */
#include "platform/ads/AdService.h"

#include "platform/anim/Juggler.h"
#include "platform/support/Log.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
constexpr double kTick = 0.1;
const char* kindName(AdKind kind) { return kind == AdKind::RewardedVideo ? "rewarded video" : "interstitial"; }
}  // namespace

AdService& AdService::instance() {
    static AdService service;
    return service;
}

// Applies to work already under way too: loadDelay is read when a request starts, fillRate and
// failNextRequests when it is answered, watchSeconds while the advert runs.
void AdService::configure(const AdSettings& settings) { settings_ = settings; }

void AdService::reset() {
    for (auto& r : requests_) {
        // The calls capture this and the juggler shares ownership of them, so dropping our pointer
        // alone would leave them to fire into the fresh state.
        if (r && r->juggler()) r->juggler()->remove(r.get());
        r.reset();
    }
    if (ticker_ && ticker_->juggler()) ticker_->juggler()->remove(ticker_.get());
    ticker_.reset();
    // Has to come before the assignment below, which clears the presenter as well.
    if (showing_ && presenter_.hide) presenter_.hide();
    *this = AdService();
}

void AdService::init(const std::string& appId, const std::string& secondAppId) {
    if (!settings_.supported) {
        log("Adverts: not supported on this device");
        return;
    }
    if (appId.empty() && secondAppId.empty()) log("Adverts: started without application identifiers");
    initialised_ = true;
}

AdService::ListenerId AdService::addEventListener(const std::string& type, Listener listener) {
    listeners_.push_back({++lastId_, type, std::move(listener)});
    return lastId_;
}

void AdService::removeEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

bool AdService::loadRewardedVideo(const std::string& unitId, const std::string& secondUnitId, bool showOnLoad) {
    return load(AdKind::RewardedVideo, unitId, secondUnitId, showOnLoad);
}

bool AdService::loadInterstitial(const std::string& unitId, const std::string& secondUnitId, bool showOnLoad) {
    return load(AdKind::Interstitial, unitId, secondUnitId, showOnLoad);
}

bool AdService::load(AdKind kind, const std::string& unitId, const std::string& secondUnitId, bool showOnLoad) {
    const int k = int(kind);
    if (!settings_.supported || !initialised_ || settings_.refuseRequests) {
        log(std::string("Adverts: the ") + kindName(kind) + " request could not be started");
        return false;
    }
    // Set before the duplicate check, so a repeated request can still change whether the advert on
    // its way shows itself.
    showOnLoad_[k] = showOnLoad;
    // A request whose clock was cleared (the juggler purged) will never answer: send it again.
    if (pending_[k] && requests_[k] && requests_[k]->juggler()) return true;
    pending_[k] = true;
    const bool valid = !unitId.empty() || !secondUnitId.empty();
    requests_[k] = Juggler::main().delayCall(settings_.loadDelay, [this, kind, valid] {
        requests_[int(kind)].reset();
        // Missing identifiers are reported after the delay like any other failure, and use up
        // neither failNextRequests nor fill credit.
        if (!valid) {
            pending_[int(kind)] = false;
            AdEvent e = eventFor(AdEvent::FAILED_TO_RECEIVE_AD, kind);
            e.errorID = AdEvent::ERROR_INVALID_REQUEST;
            e.text = "Invalid request: no unit identifier";
            dispatch(e);
            return;
        }
        answer(kind);
    });
    return true;
}

void AdService::answer(AdKind kind) {
    const int k = int(kind);
    pending_[k] = false;
    bool filled;
    int errorID = AdEvent::ERROR_NO_FILL;
    if (settings_.failNextRequests > 0) {
        --settings_.failNextRequests;
        filled = false;
        errorID = AdEvent::ERROR_INTERNAL;
    } else {
        // Spreads the fills evenly: a rate of 0.5 fills every other request, 1 every one, 0 none.
        fillCredit_ += settings_.fillRate;
        // Credit starts at 0.5. With a rate of 0.5 the first request reaches 1.0 and fills,
        // leaving 0; the second reaches 0.5 and fails; the third fills again. The tolerance
        // absorbs rounding in the sum.
        filled = fillCredit_ >= 1.0 - 1e-9;
        if (filled) fillCredit_ -= 1.0;
    }
    if (!filled) {
        AdEvent e = eventFor(AdEvent::FAILED_TO_RECEIVE_AD, kind);
        e.errorID = errorID;
        e.text = errorID == AdEvent::ERROR_NO_FILL ? "No fill" : "Internal error";
        dispatch(e);
        return;
    }
    ready_[k] = true;
    dispatch(eventFor(AdEvent::RECEIVED_AD, kind));
    // ready_ is tested again because a listener may already have shown the advert during the
    // dispatch.
    if (showOnLoad_[k] && ready_[k]) show(kind);
}

bool AdService::show(AdKind kind) {
    const int k = int(kind);
    if (!ready_[k] || showing_) {
        log(std::string("Adverts: no ") + kindName(kind) + " ready to show");
        return false;
    }
    ready_[k] = false;
    showOnLoad_[k] = false;
    showing_ = true;
    showingKind_ = kind;
    elapsed_ = 0.0;
    ticker_ = Juggler::main().delayCall(kTick, [this] { tick(); });
    // Zero repeats forever; the ticker runs until close() or reset() takes it off the clock.
    ticker_->setRepeatCount(0);
    if (presenter_.show) presenter_.show();
    return true;
}

void AdService::tick() {
    elapsed_ += kTick;
    if (presenter_.update) presenter_.update();
    // Fifty steps of 0.1 add up to slightly less than 5 in floating point; without the tolerance a
    // 5 second advert would need one more tick.
    const bool done = elapsed_ >= settings_.watchSeconds - 1e-9;
    if (done && (settings_.autoClose || !presenter_.show)) close();
}

int AdService::secondsLeft() const {
    if (!showing_) return 0;
    const double left = settings_.watchSeconds - elapsed_;
    // After ten ticks of a 5 second advert the rest is a hair above 4; taking off the tolerance
    // before rounding up gives 4, not 5.
    return left <= 1e-9 ? 0 : int(std::ceil(left - 1e-9));
}

void AdService::close() {
    if (!showing_) return;
    const bool watched = elapsed_ >= settings_.watchSeconds - 1e-9;
    const AdKind kind = showingKind_;
    // Cleared first, so a close() made from the hide callback returns at once. The kind was copied
    // above because a listener may start another advert.
    showing_ = false;
    if (ticker_ && ticker_->juggler()) ticker_->juggler()->remove(ticker_.get());
    ticker_.reset();
    if (presenter_.hide) presenter_.hide();
    if (!watched) {
        log(std::string("Adverts: the ") + kindName(kind) + " was closed early, no reward");
        return;
    }
    dispatch(eventFor(kind == AdKind::RewardedVideo ? AdEvent::REWARDED_VIDEO_REWARDED : AdEvent::SCREEN_DISMISSED,
                      kind));
}

void AdService::setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

AdEvent AdService::eventFor(const char* type, AdKind kind) const {
    AdEvent e;
    e.type = type;
    e.isRewardedVideo = kind == AdKind::RewardedVideo;
    e.isInterstitial = kind == AdKind::Interstitial;
    return e;
}

void AdService::dispatch(const AdEvent& event) {
    // A copy, so a listener may add or remove listeners while the notice goes round.
    const std::vector<Entry> listeners = listeners_;
    for (const Entry& entry : listeners) {
        // Looks in the live list, so a listener removed by an earlier one in this round is not
        // called; one added during the round waits for the next event.
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&](const Entry& e) { return e.id == entry.id; });
        if (stillThere && entry.type == event.type) entry.fn(event);
    }
}

}  // namespace pf
