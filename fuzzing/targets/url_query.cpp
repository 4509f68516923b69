// Addresses and queries the game builds from data: percent-encoding (which must undo exactly), the
// command client's data query and the analytics event address, and relative paths from data, which
// never leave their folder.
#include "FuzzSupport.h"

#include "com/mixpanel/Mixpanel.h"
#include "engine/model/PUrlLoader.h"
#include "platform/support/RelativePath.h"
#include "platform/support/UrlCoding.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::string text = fuzz::text(data, size);
    const std::string encoded = pf::UrlCoding::encode(text);
    if (encoded.find_first_of("&=+ ?#") != std::string::npos) std::abort();
    if (pf::UrlCoding::decode(encoded) != text) std::abort();
    (void)pf::UrlCoding::decode(text);

    const nlohmann::json params = {{"name", text}, {"n", int(size)}};
    const std::string query = PUrlLoader::encodeData(params);
    if (query.find_first_of("&=+ ?#<>") != std::string::npos) std::abort();

    // Text that is not UTF-8 cannot be written as JSON: the client throws, and the analytics facade
    // drops the event with a log line.
    static const Mixpanel client("token", "https://analytics.invalid/track", nullptr);
    try {
        const std::string url = client.trackUrl(text, params);
        if (url.find_first_of(" #") != std::string::npos) std::abort();
    } catch (const nlohmann::json::type_error&) {
    }

    if (const auto path = pf::RelativePath::clean(text)) {
        if (!path->empty() && path->front() == '/') std::abort();
        if (*path == ".." || path->starts_with("../") || path->find("/../") != std::string::npos) std::abort();
    }
    return 0;
}
