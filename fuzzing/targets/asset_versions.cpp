// Remote asset addresses and their versions: the versioned address of a path under a version table,
// the name it is filed under, and where the download cache would store it, which must stay inside
// the cache folder. Input: the path, then lines "name=version" of the table.
#include "FuzzSupport.h"

#include "engine/model/AssetVersions.h"
#include "engine/model/GameAssets.h"
#include "engine/model/MobileRemoteAssets.h"
#include "platform/assets/AssetManager.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    std::istringstream in(fuzz::text(data, size));
    std::string path, line;
    std::getline(in, path);
    auto table = std::make_shared<AssetVersions>();
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) table->base_version = line;
        else table->versions[line.substr(0, eq)] = line.substr(eq + 1);
    }
    GameAssets::versions = table;
    for (bool remote : {false, true}) {
        const std::string url = GameAssets::versionedUrl(path, remote);
        (void)pf::AssetManager::nameOf(url);
        if (const auto stored = MobileRemoteAssets::storageName(url)) {
            // A stored name never climbs out of the cache folder.
            if (!stored->empty() && stored->front() == '/') std::abort();
            if (*stored == ".." || stored->starts_with("../") || stored->find("/../") != std::string::npos ||
                stored->ends_with("/.."))
                std::abort();
        }
    }
    GameAssets::versions = nullptr;
    return 0;
}
