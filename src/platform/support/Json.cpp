#include "platform/support/Json.h"

#include "platform/support/Log.h"

#include <algorithm>

namespace pf {

namespace {
// The deepest nesting of arrays and objects in text, stopping early once it passes limit. One pass
// over the bytes that skips strings: the parser's own depth callback costs time quadratic in the
// length of a long array, so the depth is bounded before the parser sees the text.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

template <class J>
std::optional<J> parseBounded(std::string_view text, const std::string& what, size_t maxBytes) {
    if (text.size() > maxBytes) {
        log("JSON of " + what + " is too large (" + std::to_string(text.size()) + " bytes), not read");
        return std::nullopt;
    }
    // Beyond the limit the text is refused unread, so a hostile text cannot exhaust the stack of
    // whatever walks the parsed value later (writing it back out is recursive).
    if (nestingDepth(text, Json::kMaxDepth) > Json::kMaxDepth) {
        log("JSON of " + what + " is nested too deeply, not read");
        return std::nullopt;
    }
    J result = J::parse(text.begin(), text.end(), nullptr, false);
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
