/*
 * Cuts the query off a path and rebuilds the rest step by step, refusing the whole path at the
 * first step or byte it does not accept.
 */
#include "platform/support/RelativePath.h"

namespace pf {

std::string RelativePath::withoutQuery(std::string_view path) {
    const size_t q = path.find('?');
    return std::string(q == std::string_view::npos ? path : path.substr(0, q));
}

std::optional<std::string> RelativePath::clean(std::string_view path) {
    const std::string p = withoutQuery(path);
    if (p.empty() || p.front() == '/' || p.find('\0') != std::string::npos || p.find('\\') != std::string::npos)
        return std::nullopt;
    std::string out;
    size_t start = 0;
    // Each turn takes the text up to the next "/": "a//./b/?v=1" gives a, empty, ".", b and empty,
    // which come out as "a/b".
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        const std::string_view step(p.data() + start, end - start);
        if (step == "..") return std::nullopt;
        if (!step.empty() && step != ".") {
            if (!out.empty()) out += '/';
            out += step;
        }
        start = end + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace pf
