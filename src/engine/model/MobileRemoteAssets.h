#pragma once
// The download cache of remote assets: a file that the package does not hold is fetched once from
// the remote asset server into the application's storage and loaded from there on every later run.
// Only a complete 200 reply is stored, through a temporary file that is renamed into place, and the
// stored name always stays inside the storage folder. Nothing in this game downloads through it.
#include <functional>
#include <optional>
#include <string>

class MobileRemoteAssets {
public:
    // Called once the file was dealt with: true when it is in storage now.
    using Callback = std::function<void(bool stored)>;

    // Makes sure the file of remoteFileUrl (a path under the remote server, or a full http(s) URL)
    // is in application storage, then calls callback. Never calls back before returning when a
    // download is needed; at once when the file is already stored or its name is unsafe.
    static void load(const std::string& remoteFileUrl, Callback callback = nullptr);

    // The storage name of a URL: its path without the query, without scheme and host, checked to
    // stay inside the storage folder; nullopt when it would not.
    static std::optional<std::string> storageName(const std::string& remoteFileUrl);
};
