#pragma once
// What an asset's address says: where the file comes from (the application package, "game/...";
// application storage, "app-storage:/..."; or HTTP(S), "http://" and "https://"), the local file
// behind a package or storage address, and the kind the manager makes of it by its extension (taken
// without the query, lower case): png, jpg and jpeg are pictures; xml, pex and fnt are XML
// documents; mp3, wav and ogg are sounds; anything else is of no kind.
//
// A new kind of file: add its extensions to kindOf and its case where AssetManager::storeFile keeps
// what it makes of the bytes. A new source of files: its prefix test here, read by readLocal.
#include <optional>
#include <string>

namespace pf {

class AssetAddress {
public:
    enum class Kind { Texture, Xml, Sound, Unknown };

    static constexpr const char* STORAGE_SCHEME = "app-storage:/";

    // The name of a file: "game/textures/particles/ps_pop.pex?v=6.1" is "ps_pop".
    static std::string nameOf(const std::string& url);
    static std::string extensionOf(const std::string& url);
    static Kind kindOf(const std::string& extension);
    static bool isPicture(const std::string& url) { return kindOf(extensionOf(url)) == Kind::Texture; }
    static bool isRemote(const std::string& url);
    static bool isStorage(const std::string& url);
    // The local file behind a package or storage address ("" when the address is unsafe).
    static std::string localPath(const std::string& url);
    // The bytes of a package or storage file, none when it cannot be read.
    static std::optional<std::string> readLocal(const std::string& url);
};

}  // namespace pf
