// Time to build the outlines of a 96-piece puzzle: for every piece a textured fill traced from four
// sides of five cubic curves each, triangulated, plus one highlight stroke per side.
#include "Bench.h"

#include "platform/display/Sprite.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderProgram.h"
#include "platform/vector/Graphics.h"

#include <memory>
#include <vector>

namespace {

// One side of a cell from (x0, y0) to (x1, y1), bulging to the left of travel (out) or right (in).
void traceSide(pf::Graphics& g, double x0, double y0, double x1, double y1, int kind) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double sign = kind == 1 ? 1.0 : -1.0;
    // Along and across fractions of the five curves' control and end points.
    const double along[15] = {0.15, 0.25, 0.37, 0.44, 0.34, 0.35, 0.38, 0.62, 0.65, 0.66, 0.56, 0.63, 0.75, 0.85, 1};
    const double across[15] = {-0.05, -0.1, -0.05, 0.03, 0.1, 0.2, 0.35, 0.35, 0.2, 0.1, 0.03, -0.05, -0.1, -0.05, 0};
    auto at = [&](int i, double& px, double& py) {
        const double a = kind == 0 ? 0.0 : across[i] * sign;
        px = x0 + dx * along[i] + dy * a;
        py = y0 + dy * along[i] - dx * a;
    };
    for (int c = 0; c < 5; ++c) {
        double ax, ay, bx, by, ex, ey;
        at(c * 3, ax, ay);
        at(c * 3 + 1, bx, by);
        at(c * 3 + 2, ex, ey);
        g.cubicCurveTo(ax, ay, bx, by, ex, ey, c == 2 ? 0.4 : 0.6);
    }
}

}  // namespace

FW_BENCH("outlines96") {
    constexpr int kColumns = 8, kRows = 12, kRuns = 15;
    constexpr double kCell = 60.0;
    const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto material = std::make_shared<pf::Material>(pf::ShaderProgram::texture());
    pf::Graphics::preparePool(8000);

    std::vector<double> samples;
    size_t vertices = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<std::shared_ptr<pf::Sprite>> pieces;
        const double start = bench::nowMs();
        vertices = 0;
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto piece = std::make_shared<pf::Sprite>();
            pieces.push_back(piece);
            pf::Graphics g(*piece);
            const int col = i % kColumns, row = i / kColumns;
            const int kinds[4] = {row == 0 ? 0 : 1 + (i % 2), col == kColumns - 1 ? 0 : 1 + ((i + 1) % 2),
                                  row == kRows - 1 ? 0 : 1 + (i % 2), col == 0 ? 0 : 1 + ((i + 1) % 2)};
            pf::Matrix uv;
            uv.translate(col * kCell, row * kCell);
            uv.scale(1.0 / 512, 1.0 / 1024);
            g.moveTo(0, 0);
            auto fill = g.beginMaterialFill(material, uv);
            for (int s = 0; s < 4; ++s)
                traceSide(g, corners[s][0] * kCell, corners[s][1] * kCell, corners[(s + 1) % 4][0] * kCell,
                          corners[(s + 1) % 4][1] * kCell, kinds[s]);
            g.endFill();
            vertices += fill->vertices().size();
            for (int s = 0; s < 4; ++s) {
                auto stroke = g.lineStyle(3.0, material);
                g.moveTo(corners[s][0] * kCell, corners[s][1] * kCell);
                traceSide(g, corners[s][0] * kCell, corners[s][1] * kCell, corners[(s + 1) % 4][0] * kCell,
                          corners[(s + 1) % 4][1] * kCell, kinds[s]);
                g.endStroke();
                vertices += stroke->vertices().size();
            }
        }
        samples.push_back(bench::nowMs() - start);
    }
    bench::report("outlines96.build_ms", bench::percentile(samples, 0.5), "ms");
    bench::report("outlines96.vertices", double(vertices), "vertices");
}
