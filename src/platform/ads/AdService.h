#pragma once
// Our stand-in for the outside advertising service: it takes requests for rewarded videos and
// interstitials, answers them after a delay on the animation clock, and shows a ready advert as a
// full-screen test advert with a countdown. Watching to the end earns the notice the game rewards
// ("REWARDED_VIDEO_REWARDED" for a video, "SCREEN_DISMISSED" for an interstitial); closing early
// earns nothing. Fill rate, delay, failures and the countdown are settings, so tests can drive every
// path. One service for the run, reached through instance(); main thread only.
#include "platform/ads/AdEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pf {

class DelayedCall;

enum class AdKind { RewardedVideo, Interstitial };

struct AdSettings {
    bool supported = true;          // whether this device has the service at all
    double fillRate = 1.0;          // share of requests that get an advert (0..1), spread evenly
    double loadDelay = 1.5;         // seconds from a request to its answer
    int failNextRequests = 0;       // that many next requests fail with an internal error
    bool refuseRequests = false;    // requests cannot even be started (load returns false)
    double watchSeconds = 5.0;      // countdown of a shown advert
    bool autoClose = false;         // a shown advert closes itself at the end of its countdown
};

class AdService {
public:
    using Listener = std::function<void(const AdEvent&)>;
    using ListenerId = uint64_t;

    static AdService& instance();

    void configure(const AdSettings& settings);
    const AdSettings& settings() const { return settings_; }
    // Forgets requests, adverts, listeners and the identifiers, and takes the settings back to
    // their defaults (tests).
    void reset();

    bool isSupported() const { return settings_.supported; }
    // Starts the service with the application's two identifiers; requests need it first.
    void init(const std::string& appId, const std::string& secondAppId);
    bool initialised() const { return initialised_; }

    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);

    // Requests an advert with its two unit identifiers; showOnLoad shows it as soon as it arrives.
    // False when the request could not be started (service unsupported, not initialised, refused);
    // otherwise "RECEIVED_AD" or "FAILED_TO_RECEIVE_AD" follows after the delay. A request of a kind
    // already on its way is not sent twice.
    bool loadRewardedVideo(const std::string& unitId, const std::string& secondUnitId, bool showOnLoad);
    bool loadInterstitial(const std::string& unitId, const std::string& secondUnitId, bool showOnLoad);

    bool isRewardedVideoReady() const { return ready_[0]; }
    bool isInterstitialReady() const { return ready_[1]; }
    // Shows the ready advert of that kind; false (with a log line) when none is ready or one is
    // already on screen.
    bool showPendingRewardedVideo() { return show(AdKind::RewardedVideo); }
    bool showPendingInterstitial() { return show(AdKind::Interstitial); }

    // The advert on screen.
    bool showing() const { return showing_; }
    AdKind showingKind() const { return showingKind_; }
    // Whole seconds left of the countdown, rounded up (0 once it may be closed with its reward).
    int secondsLeft() const;
    // The close button: ends the advert; the reward notice comes only after a full countdown.
    void close();

    // The test advert's panel: shown and hidden with the advert. Without a presenter a shown advert
    // closes itself at the end of its countdown, since no one could press its close button.
    struct Presenter {
        std::function<void()> show;
        std::function<void()> update;  // the countdown moved
        std::function<void()> hide;
    };
    void setPresenter(Presenter presenter);

private:
    AdService() = default;
    bool load(AdKind kind, const std::string& unitId, const std::string& secondUnitId, bool showOnLoad);
    void answer(AdKind kind);
    bool show(AdKind kind);
    void tick();
    void dispatch(const AdEvent& event);
    AdEvent eventFor(const char* type, AdKind kind) const;

    AdSettings settings_;
    bool initialised_ = false;
    bool ready_[2] = {false, false};
    bool pending_[2] = {false, false};
    bool showOnLoad_[2] = {false, false};
    std::shared_ptr<DelayedCall> requests_[2];
    double fillCredit_ = 0.5;

    bool showing_ = false;
    AdKind showingKind_ = AdKind::RewardedVideo;
    double elapsed_ = 0.0;
    std::shared_ptr<DelayedCall> ticker_;
    Presenter presenter_;

    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace pf
