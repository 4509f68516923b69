/*
 * Asks SDL, the kernel and /proc for device facts on each call, without caching. The version text
 * and the screen size first consult overrides held in function-local statics. These have no lock,
 * so set them before other threads read.
 */
#include "platform/runtime/DeviceCapabilities.h"

#include <SDL.h>

#include <fstream>

#include <sys/utsname.h>
#include <unistd.h>

namespace pf {

namespace {
std::optional<std::string>& osOverride() {
    static std::optional<std::string> v;
    return v;
}
std::optional<std::pair<int, int>>& screenOverride() {
    static std::optional<std::pair<int, int>> v;
    return v;
}

std::pair<int, int> screenSize() {
    if (screenOverride()) return *screenOverride();
    // Display modes can be asked only once SDL's video part is running.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) return {mode.w, mode.h};
    }
    return {720, 1280};
}
}  // namespace

std::string DeviceCapabilities::osVersion() {
    if (osOverride()) return *osOverride();
    std::string text = SDL_GetPlatform();
    struct utsname u {};
    // If uname fails, the platform name stands alone.
    if (uname(&u) == 0) text += std::string(" ") + u.release;
    return text;
}

int DeviceCapabilities::screenResolutionX() { return screenSize().first; }
int DeviceCapabilities::screenResolutionY() { return screenSize().second; }

uint64_t DeviceCapabilities::totalMemory() {
    std::ifstream in("/proc/self/statm");
    uint64_t sizePages = 0, residentPages = 0;
    if (!(in >> sizePages >> residentPages)) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    // statm counts pages, so 5000 resident pages of 4096 bytes give 20480000.
    return residentPages * uint64_t(page > 0 ? page : 4096);
}

void DeviceCapabilities::overrideOsVersion(std::optional<std::string> text) { osOverride() = std::move(text); }
void DeviceCapabilities::overrideScreenResolution(std::optional<std::pair<int, int>> size) {
    screenOverride() = size;
}

}  // namespace pf
