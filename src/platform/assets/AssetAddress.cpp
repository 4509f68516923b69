/*
 * Takes asset addresses apart as plain text and sends local reads to the package or to storage by
 * prefix. Names and extensions are cut after the query is removed, so a dot or slash in the query
 * cannot mislead them.
 */
#include "platform/assets/AssetAddress.h"

#include "platform/runtime/AppPackage.h"
#include "platform/runtime/AppStorage.h"
#include "platform/support/RelativePath.h"

#include <algorithm>

namespace pf {

namespace {

// Cuts by length without looking, so callers must have checked isStorage first.
std::string storageName(const std::string& url) { return url.substr(std::string(AssetAddress::STORAGE_SCHEME).size()); }

}  // namespace

std::string AssetAddress::nameOf(const std::string& url) {
    const std::string path = RelativePath::withoutQuery(url);
    const size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last dot counts: "a.b.png" is named "a.b".
    const size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string AssetAddress::extensionOf(const std::string& url) {
    const std::string path = RelativePath::withoutQuery(url);
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    // The unsigned char matters: tolower is undefined for negative values, which bytes above 127
    // can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

AssetAddress::Kind AssetAddress::kindOf(const std::string& ext) {
    if (ext == "png" || ext == "jpg" || ext == "jpeg") return Kind::Texture;
    if (ext == "xml" || ext == "pex" || ext == "fnt") return Kind::Xml;
    if (ext == "mp3" || ext == "wav" || ext == "ogg") return Kind::Sound;
    return Kind::Unknown;
}

bool AssetAddress::isRemote(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool AssetAddress::isStorage(const std::string& url) { return url.rfind(STORAGE_SCHEME, 0) == 0; }

std::string AssetAddress::localPath(const std::string& url) {
    // Whatever lacks the storage prefix is taken as a package path, so remote addresses must be
    // sorted out beforehand.
    return isStorage(url) ? AppStorage::path(storageName(url)) : AppPackage::path(url);
}

std::optional<std::string> AssetAddress::readLocal(const std::string& url) {
    if (isStorage(url)) {
        auto bytes = AppStorage::read(storageName(url));
        return bytes;
    }
    return AppPackage::read(url);
}

}  // namespace pf
