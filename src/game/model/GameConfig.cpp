#include "game/model/GameConfig.h"

#include <cstdlib>

std::string GameConfig::setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string(fallback);
}

std::vector<std::string> GameConfig::list(const char* name, const char* fallback) {
    const std::string text = setting(name, fallback);
    std::vector<std::string> items;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t comma = text.find(',', from);
        const std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!item.empty()) items.push_back(item);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return items;
}

std::string GameConfig::analyticsUrl() {
    std::string url = setting("FENNOWICK_ANALYTICS_URL", "https://api.mixpanel.com");
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string GameConfig::analyticsToken() { return setting("FENNOWICK_ANALYTICS_TOKEN", "9b1c07d3a5e8f2b6c4d0e9a7b3f1c5d8"); }

std::string GameConfig::adsAppIdAndroid() {
    return setting("FENNOWICK_ADMOB_APP_ID_ANDROID", "ca-app-pub-3940256099942544~3347511713");
}

std::string GameConfig::adsAppIdIOS() { return setting("FENNOWICK_ADMOB_APP_ID_IOS", "ca-app-pub-3940256099942544~1458002511"); }

std::vector<std::string> GameConfig::rewardedUnitIds() {
    return list("FENNOWICK_ADMOB_REWARDED_IDS", "ca-app-pub-3940256099942544/5224354917,ca-app-pub-3940256099942544/1712485313");
}

std::vector<std::string> GameConfig::interstitialUnitIds() {
    return list("FENNOWICK_ADMOB_INTERSTITIAL_IDS",
                "ca-app-pub-3940256099942544/1033173712,ca-app-pub-3940256099942544/4411468910");
}

std::string GameConfig::remoteAssetHost() {
    std::string host = setting("FENNOWICK_REMOTE_ASSET_HOST", "https://assets.fennowick.example");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}
