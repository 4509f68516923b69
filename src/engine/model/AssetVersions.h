#pragma once
// The version table of the asset files: the version query that each file's base name gets, and the
// base version of every name the table does not list. The game's own table extends it.
#include <string>
#include <unordered_map>

class AssetVersions {
public:
    virtual ~AssetVersions() = default;

    std::unordered_map<std::string, std::string> versions;
    std::string base_version = "1.0";
};
