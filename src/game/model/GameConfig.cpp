/*
 * Reads settings from environment variables through two helpers: setting picks the value or its
 * default, and list splits such a value at commas. Values are not cached, so each call reads the
 * environment again. Addresses lose their trailing slashes, and the seed is accepted only if it is
 * a whole number that fits.
 */
#include "game/model/GameConfig.h"

#include "engine/Logger.h"

#include <cerrno>
#include <cstdlib>

std::string GameConfig::setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable set to an empty value counts as unset and gives the fallback, so a default can't
    // be switched off by blanking it.
    return value && *value ? std::string(value) : std::string(fallback);
}

std::vector<std::string> GameConfig::list(const char* name, const char* fallback) {
    const std::string text = setting(name, fallback);
    std::vector<std::string> items;
    size_t from = 0;
    // Empty items are skipped: "a,,b" gives a and b. After a trailing comma from equals the size,
    // which substr allows; it yields an empty item and the loop ends at the break.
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
    std::string url = setting("FENNOWICK_ANALYTICS_URL", "");
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string GameConfig::analyticsToken() { return setting("FENNOWICK_ANALYTICS_TOKEN", ""); }

// An address made only of slashes is stripped to nothing and so counts as not given.
bool GameConfig::analyticsConfigured() { return !analyticsUrl().empty() && !analyticsToken().empty(); }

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

std::optional<uint64_t> GameConfig::replaySeed() {
    const std::string text = setting("FENNOWICK_SEED", "");
    if (text.empty()) return std::nullopt;
    // strtoull accepts leading spaces and signs and would turn "-1" into 18446744073709551615, so
    // anything but digits is turned away first.
    const bool digits = text.find_first_not_of("0123456789") == std::string::npos;
    // strtoull leaves errno alone on success, so an old ERANGE would otherwise reject a good seed.
    // A value such as 18446744073709551616, one above the 64-bit maximum, sets it.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = digits ? std::strtoull(text.c_str(), &end, 10) : 0;
    if (!digits || errno == ERANGE || !end || *end != '\0') {
        Logger::log("FENNOWICK_SEED \"" + text + "\" is not a whole number; a new seed is used");
        return std::nullopt;
    }
    return uint64_t(value);
}
