#pragma once
// The game's settings that differ between deployments: the analytics service's address and
// project token, the advertising identifiers and the remote asset server (the command server's host is the command
// client's own setting). Each has a built-in
// default that an environment variable of the same purpose overrides; nothing else in the game
// reads the environment. The token is a secret of the analytics project: it is never logged.
#include <string>
#include <vector>

class GameConfig {
public:
    // FENNOWICK_ANALYTICS_URL: scheme and host of the analytics service, without a trailing "/".
    static std::string analyticsUrl();
    // FENNOWICK_ANALYTICS_TOKEN: the analytics project token.
    static std::string analyticsToken();
    // FENNOWICK_ADMOB_APP_ID_ANDROID, FENNOWICK_ADMOB_APP_ID_IOS: the application identifiers of the advertising
    // service.
    static std::string adsAppIdAndroid();
    static std::string adsAppIdIOS();
    // FENNOWICK_ADMOB_REWARDED_IDS, FENNOWICK_ADMOB_INTERSTITIAL_IDS: two unit identifiers each, comma separated.
    static std::vector<std::string> rewardedUnitIds();
    static std::vector<std::string> interstitialUnitIds();
    // FENNOWICK_REMOTE_ASSET_HOST: scheme and host of the remote asset server, without a trailing "/".
    static std::string remoteAssetHost();

private:
    static std::string setting(const char* name, const char* fallback);
    static std::vector<std::string> list(const char* name, const char* fallback);
};
