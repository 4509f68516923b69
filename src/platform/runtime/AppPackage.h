#pragma once
// The application package: the folder beside the executable that holds the baked "game/..." files
// and the application descriptor. Reads are synchronous. A query such as "?v=6.1" on a path is
// ignored, since package files carry no versions. Tests point it at a folder of their own.
#include <optional>
#include <string>

namespace pf {

class AppPackage {
public:
    // The package folder, ending in "/": the executable's folder unless setFolder chose another.
    static std::string folder();
    // Uses path instead of the executable's folder; "" goes back to it.
    static void setFolder(const std::string& path);

    // The full path of a package file, or "" when the path is unsafe.
    static std::string path(const std::string& relativePath);
    static bool exists(const std::string& relativePath);
    // The file's bytes, or nullopt (with a log line) when it is missing or unreadable.
    static std::optional<std::string> read(const std::string& relativePath);
};

}  // namespace pf
