#pragma once
// What the game may ask about the device: the operating system's version text, the screen's
// resolution in pixels and the memory the process uses. Tests may fix each value.
#include <cstdint>
#include <optional>
#include <string>

namespace pf {

class DeviceCapabilities {
public:
    // "Linux 6.1.0-18-amd64" style: SDL's platform name and the kernel release.
    static std::string osVersion();
    // The current display mode's size; 720 by 1280 when no display can be asked (headless).
    static int screenResolutionX();
    static int screenResolutionY();
    // Resident memory of this process in bytes (from /proc/self/statm), 0 when unknown.
    static uint64_t totalMemory();

    // Test overrides; nullopt goes back to the device's own values.
    static void overrideOsVersion(std::optional<std::string> text);
    static void overrideScreenResolution(std::optional<std::pair<int, int>> size);
};

}  // namespace pf
