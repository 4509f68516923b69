#pragma once
// A notice of the advertising service: its type, which kind of advert it concerns and, for a failed
// request, an error number and text.
#include <string>

namespace pf {

struct AdEvent {
    static constexpr const char* REWARDED_VIDEO_REWARDED = "REWARDED_VIDEO_REWARDED";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* FAILED_TO_RECEIVE_AD = "FAILED_TO_RECEIVE_AD";
    static constexpr const char* RECEIVED_AD = "RECEIVED_AD";

    // Error numbers of failed requests.
    static constexpr int ERROR_INTERNAL = 0;
    static constexpr int ERROR_INVALID_REQUEST = 1;
    static constexpr int ERROR_NO_FILL = 3;

    std::string type;
    bool isRewardedVideo = false;
    bool isInterstitial = false;
    int errorID = 0;
    std::string text;
};

}  // namespace pf
