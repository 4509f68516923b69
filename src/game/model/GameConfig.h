#pragma once
// The game's settings that differ between deployments: the analytics service's address and
// project token, the advertising identifiers, the remote asset server (the command server's host is
// the command client's own setting) and the seed of a launch to replay. Each is read from an
// environment variable of the same purpose, most with a built-in default; nothing else in the game
// reads the environment. The analytics service has no default: no data leaves the machine until
// both of its settings are given. The token is a secret of the analytics project: it is never logged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GameConfig {
public:
    // FENNOWICK_ANALYTICS_URL: scheme and host of the analytics service, without a trailing "/";
    // "" when unset.
    static std::string analyticsUrl();
    // FENNOWICK_ANALYTICS_TOKEN: the analytics project token; "" when unset.
    static std::string analyticsToken();
    // Both analytics settings are given, so events may be sent.
    static bool analyticsConfigured();
    // FENNOWICK_ADMOB_APP_ID_ANDROID, FENNOWICK_ADMOB_APP_ID_IOS: the application identifiers of the advertising
    // service.
    static std::string adsAppIdAndroid();
    static std::string adsAppIdIOS();
    // FENNOWICK_ADMOB_REWARDED_IDS, FENNOWICK_ADMOB_INTERSTITIAL_IDS: two unit identifiers each, comma separated.
    static std::vector<std::string> rewardedUnitIds();
    static std::vector<std::string> interstitialUnitIds();
    // FENNOWICK_REMOTE_ASSET_HOST: scheme and host of the remote asset server, without a trailing "/".
    static std::string remoteAssetHost();
    // FENNOWICK_SEED: the random seed of a launch to replay, as the start-up log line gave it;
    // nothing when unset or not a whole number (logged).
    static std::optional<uint64_t> replaySeed();

private:
    static std::string setting(const char* name, const char* fallback);
    static std::vector<std::string> list(const char* name, const char* fallback);
};
