/*
 * Times frames up to the end of present() and sets a scene's median against that of one blended
 * full-screen layer, which turns milliseconds into a number of layers. The layer is measured on
 * the caller's own stage, so the scene is hidden for that time and then restored. A separate pass
 * with a fill log attached counts covered layers and blended meshes outside the timed frames.
 */
#include "FrameFigures.h"

#include "Bench.h"

#include "platform/app/Application.h"
#include "platform/display/Image.h"
#include "platform/render/FillLog.h"
#include "platform/render/Texture.h"

#include <cstdio>
#include <cstdlib>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace bench {

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

std::vector<double> finishedFrames(pf::Application& app, int n, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        app.requestFrame();
        const double t0 = nowMs();
        step();
        app.present();
        ms.push_back(nowMs() - t0);
    }
    return ms;
}

std::vector<double> fillFrames(pf::Application& app, int n) {
    const int w = static_cast<int>(app.stage().stageWidth()), h = static_cast<int>(app.stage().stageHeight());
    // A picture-like pattern, slightly transparent so that the layer is blended on every driver.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t(i * 7);
        // On a stage 720 wide a row is 2880 bytes, so green rises by one per row and wraps after
        // 256 rows.
        rgba[i + 1] = uint8_t(i / 2880);
        rgba[i + 2] = uint8_t(i / 11);
        rgba[i + 3] = 250;
    }
    std::shared_ptr<pf::Texture> texture = pf::Texture::fromPixels(w, h, rgba.data());
    rgba = {};
    auto layer = std::make_shared<pf::Image>(texture);
    // The earlier visibility is kept with the child, so one that was already hidden stays hidden
    // afterwards.
    std::vector<std::pair<pf::DisplayObjectPtr, bool>> hidden;
    for (const auto& child : app.stage().children()) {
        hidden.emplace_back(child, child->visible());
        child->setVisible(false);
    }
    app.stage().addChild(layer);
    // A step of zero seconds draws without moving the scene's time on, so the caller's animations
    // are still where they were.
    std::vector<double> ms = finishedFrames(app, n, [&app] { app.step(0); });
    layer->removeFromParent();
    texture->dispose();
    for (auto& [child, visible] : hidden) child->setVisible(visible);
    return ms;
}

void reportFill(pf::Application& app, const std::string& name, const std::function<void()>& step) {
    if (!app.painter()) return;
    pf::FillLog log;
    app.painter()->setFillLog(&log);
    app.requestFrame();
    step();
    app.present();
    // The log is a local variable, so the painter has to let go of it before this function
    // returns.
    app.painter()->setFillLog(nullptr);
    int blended = 0;
    for (const auto& e : log.entries) blended += e.blended ? 1 : 0;
    report(name + ".fill_layers", log.layers(), "layers");
    report(name + ".blended_meshes", blended, "meshes");
    if (std::getenv("FW_BENCH_FILL")) std::fprintf(stderr, "fill of one %s frame:\n%s", name.c_str(), log.table(40).c_str());
}

void reportAgainstFill(pf::Application& app, const std::string& name, const std::string& figure,
                       const std::function<void()>& step) {
    reportFill(app, name, step);
    std::vector<double> fill = fillFrames(app, 15);
    std::vector<double> scene = finishedFrames(app, 30, step);
    std::vector<double> after = fillFrames(app, 15);
    // Both fill runs go into one median of 30 frames, which evens out a load that drifts while the
    // scene is measured. A scene at 6 ms over a fill of 2 ms reports 3 layers.
    fill.insert(fill.end(), after.begin(), after.end());
    const double fill50 = percentile(fill, 0.5), scene50 = percentile(scene, 0.5);
    report(name + "." + figure + "_p50", scene50, "ms");
    report(name + ".layers_equiv", fill50 > 0 ? scene50 / fill50 : 0, "layers");
}

}  // namespace bench

// The floor by itself: the stage has no scene of its own here, and 60 frames give the median.
FW_BENCH("fill") {
    pf::ApplicationOptions options;
    options.headless = true;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    pf::Application app(options);
    if (!app.hasGraphics()) {
        bench::report("fill.skipped_no_graphics", 1, "flag");
        return;
    }
    std::vector<double> ms = bench::fillFrames(app, 60);
    bench::report("fill.frame_ms_p50", bench::percentile(ms, 0.5), "ms");
}
