#pragma once
// The files shown before the atlases load: the wood background, the splash with the mascot, the loading
// bar, the login and merge pictures and the preloader font; plus the crash picture, which must not
// depend on any bitmap font.
#include <string>

namespace preloader {

// Writes every file under `gameDir` (the package's "game" folder).
void bakeAll(const std::string& gameDir);

}  // namespace preloader
