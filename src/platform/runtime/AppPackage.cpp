/*
 * Finds the package folder once, keeps it in a mutex-guarded state shared by the whole process,
 * and builds file paths from it. exists and read both go through path, so a name that RelativePath
 * refuses never reaches the file system. setFolder replaces the remembered folder or clears it,
 * which makes the next call of folder ask SDL again.
 */
#include "platform/runtime/AppPackage.h"

#include "platform/support/Log.h"
#include "platform/support/RelativePath.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace pf {

namespace {
struct State {
    std::mutex lock;
    std::string folder;
    bool resolved = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

std::string AppPackage::folder() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.resolved) {
        s.resolved = true;
        if (char* base = SDL_GetBasePath()) {
            s.folder = base;
            // SDL allocates the base path for the caller, so it is copied and then freed with
            // SDL_free.
            SDL_free(base);
        } else {
            s.folder = "./";
            log(std::string("The executable's folder is unknown, the package is read from here: ") + SDL_GetError());
        }
        // path joins by plain concatenation, so the slash must be there: "/opt/game" becomes
        // "/opt/game/".
        if (!s.folder.empty() && s.folder.back() != '/') s.folder += '/';
    }
    return s.folder;
}

void AppPackage::setFolder(const std::string& path) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.folder = path;
    s.resolved = !path.empty();
    if (!s.folder.empty() && s.folder.back() != '/') s.folder += '/';
}

std::string AppPackage::path(const std::string& relativePath) {
    const auto rel = RelativePath::clean(relativePath);
    if (!rel) {
        log("The package refuses the path \"" + relativePath + "\"");
        return "";
    }
    return folder() + *rel;
}

bool AppPackage::exists(const std::string& relativePath) {
    const std::string full = path(relativePath);
    std::error_code ec;
    // With ec, is_regular_file gives false on an error instead of throwing; a folder also counts
    // as absent.
    return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

std::optional<std::string> AppPackage::read(const std::string& relativePath) {
    const std::string full = path(relativePath);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        log("Package file not found: " + RelativePath::withoutQuery(relativePath));
        return std::nullopt;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        log("Package file could not be read: " + RelativePath::withoutQuery(relativePath));
        return std::nullopt;
    }
    return buf.str();
}

}  // namespace pf
