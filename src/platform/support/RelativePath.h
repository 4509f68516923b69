#pragma once
// Checks a relative file path that came from data (an asset list, a URL, a cached download) before it
// is joined to a folder: no absolute path, no ".." step, no empty or NUL-bearing name, so a path can
// never leave the folder it is meant for. A query ("?v=6.1") is cut off first.
#include <optional>
#include <string>
#include <string_view>

namespace pf {

class RelativePath {
public:
    // The cleaned path (query removed, "./" steps and doubled "/" dropped), or nullopt when unsafe.
    static std::optional<std::string> clean(std::string_view path);
    // The path up to its first "?" (all of it when it has none).
    static std::string withoutQuery(std::string_view path);
};

}  // namespace pf
