#pragma once
// The game's version table of its asset files: "preloader.png" carries "7.3", every other file the
// base version "6.1". The root view installs it at start.
#include "engine/model/AssetVersions.h"

class TrindleAssetVersions : public AssetVersions {
public:
    TrindleAssetVersions() {
        base_version = "6.1";
        versions = {{"textures", "10.0"}, {"textures2", "10.5"}, {"preloader", "7.3"}};
    }
};
