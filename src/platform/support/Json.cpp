#include "platform/support/Json.h"

#include "platform/support/Log.h"

namespace pf {

namespace {
template <class J>
std::optional<J> parseBounded(std::string_view text, const std::string& what, size_t maxBytes) {
    if (text.size() > maxBytes) {
        log("JSON of " + what + " is too large (" + std::to_string(text.size()) + " bytes), not read");
        return std::nullopt;
    }
    bool tooDeep = false;
    // The callback sees every opened object and array with its depth; beyond the limit the parse
    // is stopped, so a hostile text cannot exhaust the stack.
    auto guard = [&tooDeep](int depth, nlohmann::json::parse_event_t event, J&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth > Json::kMaxDepth) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    J result = J::parse(text.begin(), text.end(), guard, false);
    if (tooDeep) {
        log("JSON of " + what + " is nested too deeply, not read");
        return std::nullopt;
    }
    if (result.is_discarded()) {
        log("JSON of " + what + " could not be read");
        return std::nullopt;
    }
    return result;
}
}  // namespace

std::optional<json> Json::parse(std::string_view text, const std::string& what, size_t maxBytes) {
    return parseBounded<json>(text, what, maxBytes);
}

std::optional<ordered_json> Json::parseOrdered(std::string_view text, const std::string& what,
                                               size_t maxBytes) {
    return parseBounded<ordered_json>(text, what, maxBytes);
}

}  // namespace pf
