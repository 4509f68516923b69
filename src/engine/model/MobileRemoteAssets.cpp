/*
 * Derives a storage name from a remote URL and downloads the file only when storage holds nothing
 * under that name. The name is settled first because the existence check and the final write both
 * depend on it, and a URL that yields none ends the load before any network access. Each way
 * through load answers once, with true only when the file was found or written.
 */
#include "engine/model/MobileRemoteAssets.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/Http.h"
#include "platform/support/RelativePath.h"

std::optional<std::string> MobileRemoteAssets::storageName(const std::string& remoteFileUrl) {
    std::string path = pf::RelativePath::withoutQuery(remoteFileUrl);
    const size_t scheme = path.find("://");
    if (scheme != std::string::npos) {
        const size_t pathStart = path.find('/', scheme + 3);
        path = pathStart == std::string::npos ? std::string() : path.substr(pathStart + 1);
    }
    if (path.find(':') != std::string::npos) return std::nullopt;
    return pf::RelativePath::clean(path);
}

void MobileRemoteAssets::load(const std::string& remoteFileUrl, Callback callback) {
    auto answer = [callback](bool stored) {
        if (callback) callback(stored);
    };
    const std::optional<std::string> saveName = storageName(remoteFileUrl);
    if (!saveName) {
        Logger::log("MobileRemoteAssets: refused to store \"" + remoteFileUrl + "\" outside the cache folder");
        answer(false);
        return;
    }
    if (pf::AppStorage::exists(*saveName)) {
        Logger::log("Exists " + *saveName);
        answer(true);
        return;
    }
    const std::string prefix = remoteFileUrl.find("http") != std::string::npos ? "" : GameAssets::remoteURL;
    const std::string downloadUrl = prefix + remoteFileUrl;
    Logger::log("Downloading " + downloadUrl);
    // The reply arrives after load has returned, so the lambda keeps its own copies of the URL,
    // the name and the answer function.
    pf::Http::get(downloadUrl, [downloadUrl, name = *saveName, answer](const pf::HttpResult& result) {
        // An error page must not be stored, because the existence check would then accept it as
        // the file on later loads.
        if (!result.ok() || result.status != 200) {
            Logger::log("There was an IO Error loading " + downloadUrl +
                        (result.status ? " (status " + std::to_string(result.status) + ")" : "") +
                        (result.error.empty() ? "" : ": " + result.error));
            answer(false);
            return;
        }
        Logger::log("Savefile = " + name);
        if (!pf::AppStorage::writeAtomic(name, result.body)) {
            Logger::log("Could not write file " + name + " of len " + std::to_string(result.body.size()));
            answer(false);
            return;
        }
        Logger::log("Written file " + name + " of len " + std::to_string(result.body.size()));
        answer(true);
    });
}
