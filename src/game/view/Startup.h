#pragma once
// The start-up steps of the application entry that come before the display list runs: the sound
// player, the version and device facts in the game's flags, the screen's shape and the layout
// constants that depend on it, the advertising service, the 720 by 1280 portrait design space, and
// the random seed of the launch (logged, so any launch can be replayed with FENNOWICK_SEED). The
// entry runs them once; tests, fixtures and benchmarks that build the whole game run them the same
// way, so there is one home for each step.
#include <cstdint>
#include <memory>
#include <optional>

class Tools;

struct StartupOptions {
    // The device's stage in pixels; its shape picks the layout constants.
    double stageWidth = 720;
    double stageHeight = 1280;
    // False: sounds load but no audio device is opened (headless runs).
    bool withSoundDevice = true;
    // The random seed; unset, FENNOWICK_SEED's, else a new one for every launch.
    std::optional<uint64_t> seed;
};

class Startup {
public:
    struct Result {
        // The design space's tools; they live as long as the game.
        std::unique_ptr<Tools> tools;
        uint64_t seed = 0;
    };

    static Result run(const StartupOptions& options);
};
