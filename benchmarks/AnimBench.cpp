// Frame cost of the animation clock with 300 tweens running at once, each moving, fading and
// scaling its own sprite along a named curve through the sprite's setters.
#include "Bench.h"

#include "platform/anim/Juggler.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

FW_BENCH("tweens300") {
    constexpr int kTweens = 300;
    constexpr int kFrames = 1200;
    const char* curves[] = {"easeOutBack", "easeInOutSine", "easeOutElastic2", "linear"};

    pf::Juggler juggler;
    std::vector<std::shared_ptr<pf::Sprite>> sprites;
    for (int i = 0; i < kTweens; ++i) {
        auto s = std::make_shared<pf::Sprite>();
        sprites.push_back(s);
        // Long enough that all of them run through every measured frame.
        juggler.tween(s, 60.0, {.delay = 0.0, .transition = curves[i % 4]})
            ->moveTo(i * 2.0, 1280 - i)
            .fadeTo(0.0)
            .scaleTo(2.0)
            .rotateTo(1.5);
    }
    std::vector<double> samples;
    samples.reserve(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        const double start = bench::nowMs();
        juggler.advanceTime(1.0 / 60.0);
        samples.push_back(bench::nowMs() - start);
    }
    bench::report("tweens300.frame_ms", bench::percentile(samples, 0.5), "ms");
    bench::report("tweens300.frame_p99_ms", bench::percentile(samples, 0.99), "ms");
}
